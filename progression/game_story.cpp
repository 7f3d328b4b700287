/*
 * The chosen sector travels through the profile: SelectSector stores it, and UnlockSector and
 * SelectLevel read it back, so a sector has to be selected before either is called. Reputation is
 * read once at Start, while the language is read again every frame. Level buttons, win marks and
 * start buttons are matched to the levels table by position, so their lists must keep its order.
 * PlayLevel hands the run over to the menu.
 */
#include "progression/game_story.h"

#include <string>

#include "common/profile_keys.h"
#include "core/number_format.h"
#include "core/time.h"
#include "localization/texts.h"
#include "menu/menu_script.h"
#include "profile/shop.h"
#include "store/profile_store.h"

namespace cs {

namespace {

// "2 m 00 sec", "2 m 30 sec" ("2 мин 30 с").
std::string Duration(int seconds, int language) {
    // Only the seconds are padded to two digits: 125 gives 2 and 05. Minutes do not roll over into
    // hours, so 3600 gives 60 and 00.
    const int s = seconds % 60;
    return texts::Fill(texts::In("story.duration", language), {{"minutes", std::to_string(seconds / 60)},
                                                               {"seconds", (s < 10 ? "0" : "") + std::to_string(s)}});
}

}  // namespace

void GameStory::Start() {
    language = profile().ReadInt(keys::language, keys::kDefaultLanguage);
    reputaion_player = profile().ReadInt(keys::ReputationPlayer, 0);
}

// The texts that follow the language the settings may switch while the map is open.
void GameStory::Update() {
    language = profile().ReadInt(keys::language, keys::kDefaultLanguage);
    // Entry i belongs to sector i + 1, since sectors count from 1.
    for (size_t i = 0; i < requirement_txt.size(); ++i)
        if (Text* line = requirement_txt[i].get())
            line->text = PickLanguage(reputation_str, language) + " " + FormatCount(reputaion_player, language) +
                         " / " + FormatCount(Requirement(static_cast<int>(i) + 1), language);
}

int GameStory::Requirement(int sector) const {
    // The -1 means there is no such sector or no requirement set for it; UnlockSector takes a
    // negative value as a refusal.
    if (sector < 1 || sector > 3 || sector > static_cast<int>(requirements.size())) return -1;
    return requirements[static_cast<size_t>(sector - 1)];
}

bool GameStory::SectorUnlocked(int sector) const {
    return sector >= 1 && sector <= 3 && profile().ReadInt(keys::UnclockSector(sector), 0) == 1;
}

void GameStory::ShowMap() {
    if (menu) menu->screens.Push(static_cast<int>(MenuScript::Screen::StoryMap));
}

void GameStory::BackMap() {
    // The map is popped only when it is on top, but both panels are hidden either way, so they do
    // not reappear open with the map.
    if (menu && menu->screen() == MenuScript::Screen::StoryMap) menu->screens.Pop();
    Show(panel_info_sector, false);
    Show(panel_info_level, false);
}

void GameStory::SelectSector(int sector) {
    Show(panel_info_sector, true);
    // Stored even for a number outside 1 to 3; UnlockSector then gets -1 from Requirement and does
    // nothing.
    profile().WriteInt(keys::Sector, sector);
    if (sector < 1 || sector > 3) return;
    if (sector_title_txt) sector_title_txt->text = PickLanguage(sector_str, language) + " " + std::to_string(sector);
    Show(panel_info_level, false);
    Unlock_Cross_btn(SectorUnlocked(sector) ? 1 : 0);
    ShowSectorLevels(sector);
}

void GameStory::UnlockSector() {
    const int sector = profile().ReadInt(keys::Sector, 0);
    const int needed = Requirement(sector);
    // Reaching the requirement exactly is enough: with 500 needed, 500 unlocks and 499 does not.
    if (needed < 0 || reputaion_player < needed) return;
    // Repeated calls within one frame unlock once. Component:: is spelled out because this class
    // has a member named time that hides the inherited function.
    const uint64_t frame = Component::time().frameCount();
    if (frame == unlockFrame_) return;
    unlockFrame_ = frame;
    // Paid with reputation, which it does not spend: through the shop as every unlock is.
    Buy(profile(), Reward({{keys::UnclockSector(sector), 1}}));
    Unlock_Cross_btn(1);
}

void GameStory::CloseSector() {
    Show(panel_info_sector, false);
    Show(panel_info_level, false);
}

void GameStory::SelectLevel(int level) {
    const int sector = profile().ReadInt(keys::Sector, 0);
    const CareerLevel* row = FindCareerLevel(levels, level);
    // A level of another sector, like a number outside the table, leaves the briefing closed.
    if (!row || row->sector != sector) return;
    Show(panel_info_level, true);
    FillBriefing(*row);
}

void GameStory::FillBriefing(const CareerLevel& row) {
    auto set = [](const Ref<Text>& widget, const std::string& text) {
        if (widget) widget->text = text;
    };
    set(title_txt, std::to_string(row.level) + " " + PickLanguage(title_panel, language));
    set(reward_win_txt, PickLanguage(reward_win, language) + " " + FormatMoney(row.winReward, language));
    set(reward_lose_txt, PickLanguage(reward_lose, language) + " " + FormatMoney(row.loseReward, language));
    set(time_txt, PickLanguage(time, language) + " " + Duration(row.timeSeconds, language));
    const bool won = profile().ReadInt(keys::CareerTrack(row.level), 0) == 1;
    set(level_state_txt, PickLanguage(won ? won_str : not_won_str, language));
    // Only the start button at the selected level's position in the table is shown, so a press
    // starts the level in the briefing.
    for (size_t i = 0; i < start_btns.size() && i < levels.size(); ++i)
        Show(start_btns[i], levels[i].level == row.level);
}

void GameStory::StartLevel(int level) {
    if (!FindCareerLevel(levels, level)) return;
    const uint64_t frame = Component::time().frameCount();
    if (frame == startFrame_) return;
    startFrame_ = frame;
    // Starting a level clears its win mark, even if it was won before, so the map shows it as not
    // won until 1 is stored again.
    profile().WriteInt(keys::CareerTrack(level), 0);
}

void GameStory::PlayLevel(int level) {
    const CareerLevel* row = FindCareerLevel(levels, level);
    // All checks come before the first write, so a refused start leaves the track mode and track
    // index as they were. A load already under way also refuses, which keeps a second press from
    // changing the track beneath it.
    if (!row || !menu || menu->loadStarted() || !SectorUnlocked(row->sector)) return;
    // The track must have an entry in the menu's cost_tracks: with 8 entries, 0 to 7 pass.
    if (row->track < 0 || row->track >= static_cast<int>(menu->cost_tracks.size())) return;
    profile().WriteInt(keys::TrackMode, 2);
    MenuScript::TrackIndex = row->track;
    menu->PlayCareerLevel(row->level);
}

void GameStory::BackMapSector(int) { Show(panel_info_level, false); }

void GameStory::Unlock_Cross_btn(int flag) {
    // Exactly one of the two buttons is shown: flag 1 means unlocked, and any other value offers
    // the unlock button.
    Show(cross_btn_sector, flag == 1);
    Show(unlock_btn_sector, flag != 1);
}

void GameStory::ShowSectorLevels(int sector) {
    // The loop stops at the shorter list, so buttons beyond the last level keep the state they
    // had.
    for (size_t i = 0; i < level_btns.size() && i < levels.size(); ++i) Show(level_btns[i], levels[i].sector == sector);
    for (size_t i = 0; i < won_marks.size() && i < levels.size(); ++i)
        Show(won_marks[i], profile().ReadInt(keys::CareerTrack(levels[i].level), 0) == 1);
}

}  // namespace cs

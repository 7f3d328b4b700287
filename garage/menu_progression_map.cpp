// The story map, opened from the mode screen: the three sectors with their requirements and
// the player's reputation beside each, the selected sector's panel (unlock it, or pick one of
// its levels), and a level's briefing with its start button. The levels are the rows of
// data/career_levels.json. The mode screens show its button; it goes back to them.
#include <string>

#include "common/reputation.h"
#include "engine/back_key.h"
#include "engine/engine.h"
#include "garage/menu_build.h"
#include "menu/garage_settings.h"
#include "menu/mode_screen.h"
#include "progression/game_story.h"
#include "track/career_levels.h"

namespace cs {

namespace {

using ui::At;
using ui::Fill;
using ui::Sized;
namespace palette = ui::palette;
namespace style = ui::style;

// The map's insets of 20 leave 860 inside. The sector cards need 3 * 270 + 2 * 20 = 850 of that,
// so a fourth card would not fit in the row.
constexpr float kMapWidth = 900;

constexpr texts::Id kOpenMap{"story.open_map"};
constexpr texts::Id kMapTitle{"story.map_title"};
constexpr texts::Id kSector{"story.sector"};
constexpr texts::Id kReputation{"story.reputation"};
constexpr texts::Id kUnlock{"story.unlock_sector"};
constexpr texts::Id kClose{"common.close"};
constexpr texts::Id kStart{"story.start"};
constexpr texts::Id kLevel{"common.level"};
constexpr texts::Id kLevelTitle{"story.level_title"};
constexpr texts::Id kWin{"story.win"};
constexpr texts::Id kLose{"story.loss"};
constexpr texts::Id kTime{"story.time"};
constexpr texts::Id kWon{"story.won"};
constexpr texts::Id kNotWon{"story.not_won"};

// The rule under the map's title; its figures are the game's own.
LanguageTexts ReputationRule() {
    // The placeholders are filled by name and in each language separately, so a translation may
    // put the two figures in its own order. The loop takes the strings by reference, because it
    // edits the pair in place before returning it.
    const std::string perWin = std::to_string(Reputation::kPerWin),
                      per = std::to_string(Reputation::kDriftPointsPerPoint);
    LanguageTexts rule = texts::Pair("story.reputation_rule");
    for (std::string& text : rule) text = texts::Fill(text, {{"win", perWin}, {"points", per}});
    return rule;
}

void FillStoryTexts(GameStory& s) {
    s.title_panel = kLevelTitle;
    s.reward_win = kWin;
    s.reward_lose = kLose;
    s.time = kTime;
    s.sector_str = kSector;
    s.reputation_str = kReputation;
    s.won_str = kWon;
    s.not_won_str = kNotWon;
    // One entry for each of the three sectors that BuildSectors makes. A change in the number of
    // sectors has to be made in both places.
    s.requirements = {100, 300, 500};
}

// Sectors count from 1 while requirement_txt counts from 0, so the text on sector 1's card is
// requirement_txt_0. The texts are pushed in sector order, and that order is what ties a text to
// its sector.
void BuildSectors(MenuBuild& b, GameStory& s, GameObject& map) {
    Container& row = ui::Group(b.scene, "sectors", map, Sized({}), LayoutKind::Row, 20);
    for (int sector = 1; sector <= 3; ++sector) {
        Button& card =
            ui::CardButton(b.scene, "SelectSector_" + std::to_string(sector), row.gameObject(), Sized({270, 120}));
        // The card passes its own number, from 1 to 3, as the argument of the click.
        card.OnClick(CS_OP(s, SelectSector), sector);
        GameObject& o = card.gameObject();
        ui::Arrange(o, LayoutKind::Column, 6, Insets::All(12));
        const std::string number = " " + std::to_string(sector);
        // The word differs by language but the number does not, so the same suffix is added to
        // both.
        b.Localized(o.name + "_name", o, Sized({246, 40}), {kSector.In(0) + number, kSector.In(1) + number}, 28);
        s.requirement_txt.push_back(ui::MakeText(b.scene, "requirement_txt_" + std::to_string(s.requirement_txt.size()),
                                                 o, Sized({246, 30}), "", 19, TextAlign::MiddleCenter,
                                                 palette::kAccent));
    }
}

// One panel serves whichever sector is selected, so it holds the unlock button and the buttons of
// every level, and the script decides what is visible. Its row takes 150 + 500 + 140 and two gaps
// of 16, which is 822 of the 824 inside the insets.
void BuildSectorPanel(MenuBuild& b, GameStory& s, GameObject& map) {
    GameObject& panel =
        ui::MakePanel(b.scene, "panel_info_sector", map, Sized({kMapWidth - 40, 0}), Color::Rgb(26, 31, 44));
    Container& row = ui::Arrange(panel, LayoutKind::Row, 16, Insets::Sides(18, 12));
    row.across = LayoutAlign::Center;
    s.panel_info_sector = panel;
    s.sector_title_txt =
        ui::MakeText(b.scene, "sector_title_txt", panel, Sized({150, 44}), "", 26, TextAlign::MiddleLeft);
    // A stack, so that the unlock button and the row of levels can occupy the same middle place.
    GameObject& middle = ui::Group(b.scene, "sector_actions", panel, Sized({500, 0}), LayoutKind::Stack).gameObject();
    Button& unlock =
        b.LocalizedButton(middle, At({0.5f, 0.5f}, {}, {260, 56}), CS_OP(s, UnlockSector), kUnlock, style::kPrimary);
    unlock.gameObject().name = "unlock_btn_sector";
    s.unlock_btn_sector = unlock.gameObject();
    // Once the sector is open its levels stand where the unlock button stood.
    Container& levels = ui::Group(b.scene, "cross_btn_sector", middle, At({0.5f, 0.5f}, {}, {}), LayoutKind::Row, 12);
    s.cross_btn_sector = levels.gameObject();
    // The buttons and the marks are pushed in the order of s.levels, and BuildBriefing does the
    // same with the start buttons. Index i therefore means the same level in levels, level_btns,
    // won_marks and start_btns; skipping a row in one loop would shift that list against the
    // others.
    for (const CareerLevel& level : s.levels) {
        const std::string number = " " + std::to_string(level.level);
        // The click carries the level's number from its data row, not its index in the list; the
        // object's name uses the index.
        Button& button = b.LocalizedButton(levels.gameObject(), Sized({150, 56}), CS_OP(s, SelectLevel),
                                           {kLevel.In(0) + number, kLevel.In(1) + number}, style::kGo, level.level);
        button.gameObject().name = "level_btn_" + std::to_string(s.level_btns.size());
        // Hangs over the button's top right corner by 6 each way; a radius of 12 on a square of 24
        // makes it a circle. As a child of the button it disappears along with it.
        GameObject& mark = ui::MakePanel(b.scene, "won_mark_" + std::to_string(s.won_marks.size()), button.gameObject(),
                                         At({1, 0}, {6, -6}, {24, 24}, {1, 0}), palette::kAccent);
        mark.Get<Panel>()->cornerRadius = 12;
        ui::MakeText(b.scene, mark.name + "_sign", mark, Fill(), "\u2713", 16);
        mark.SetActive(false);
        s.won_marks.push_back(mark);
        button.gameObject().SetActive(false);
        s.level_btns.push_back(button.gameObject());
    }
    levels.gameObject().SetActive(false);
    panel.Add<PanelBack>().button =
        b.LocalizedButton(panel, Sized({140, 52}), CS_OP(s, CloseSector), kClose, style::kSmall);
    panel.SetActive(false);
}

// A single modal panel for all levels: the texts are built empty and stored in the script, to be
// written for the level that was picked.
void BuildBriefing(MenuBuild& b, GameStory& s) {
    GameObject& panel = ui::MakePanel(b.scene, "panel_info_level", *b.canvas, At({0.5f, 0.5f}, {}, {520, 0}));
    panel.Get<Panel>()->modal = true;
    Container& column = ui::Arrange(panel, LayoutKind::Column, 10, Insets::Sides(24, 22));
    column.across = LayoutAlign::Center;
    s.panel_info_level = panel;
    s.title_txt = ui::MakeText(b.scene, "title_txt", panel, Sized({472, 44}), "", 30);
    s.reward_win_txt = ui::MakeText(b.scene, "reward_win_txt", panel, Sized({472, 34}), "", 24, TextAlign::MiddleCenter,
                                    palette::kGood);
    s.reward_lose_txt = ui::MakeText(b.scene, "reward_lose_txt", panel, Sized({472, 34}), "", 24);
    s.time_txt =
        ui::MakeText(b.scene, "time_txt", panel, Sized({472, 34}), "", 24, TextAlign::MiddleCenter, palette::kAccent);
    s.level_state_txt = ui::MakeText(b.scene, "level_state_txt", panel, Sized({472, 30}), "", 20,
                                     TextAlign::MiddleCenter, palette::kMuted);
    Container& answers = ui::Group(b.scene, "panel_info_level_answers", panel, Sized({}), LayoutKind::Row, 30);
    // The start buttons all lie on top of one another in this one slot and begin hidden. Only the
    // picked level's button should be active, as two at once would cover each other.
    GameObject& starts =
        ui::Group(b.scene, "start_btns", answers.gameObject(), Sized({200, 60}), LayoutKind::Stack).gameObject();
    for (const CareerLevel& level : s.levels) {
        // Records the start, then plays the level (the mode, the track and the load).
        Button& start = b.LocalizedButton(starts, Fill(), CS_OP(s, StartLevel), kStart, style::kGo, level.level);
        start.OnClick(CS_OP(s, PlayLevel), level.level);
        start.gameObject().name = "start_btn_" + std::to_string(s.start_btns.size());
        start.gameObject().SetActive(false);
        s.start_btns.push_back(start.gameObject());
    }
    // The back key goes through the close button, so it runs BackMapSector with the same argument
    // as a press.
    panel.Add<PanelBack>().button =
        b.LocalizedButton(answers.gameObject(), Sized({200, 60}), CS_OP(s, BackMapSector), kClose, style::kBack, 0);
    panel.SetActive(false);
}

// The order matters: the script exists before anything is bound to it, and its levels are loaded
// before the panels that make a button for each of them.
MenuScreenParts BuildStoryMap(MenuBuild& b, int) {
    MenuScript& m = *b.menu;
    auto& s = b.scene.CreateObject("GameStory").Add<GameStory>();
    s.menu = m;
    // Taken from the mode screen's parts, so that screen has to be built before this one.
    s.back_garage_btn = b.modes->back_garage_btn;
    s.track_mode_panel = b.modes->panel_mode;
    FillStoryTexts(s);
    // BuildSectorPanel and BuildBriefing loop over this list. Filled any later, it would leave
    // them without level or start buttons.
    s.levels = CareerLevels(b.scene.engine().log());

    GameObject& bar = *m.bottom_panel;
    // Both this button and the way back live in the shared bottom bar. The lists returned at the
    // end keep them apart: this one goes to the mode screens, the other to the map.
    Button& open = b.LocalizedButton(bar, At({0.5f, 0.5f}, {}, {260, 64}), CS_OP(s, ShowMap), kOpenMap, style::kPlain);
    open.gameObject().name = "open_map_btn";
    s.open_map_btn = open.gameObject();
    Button& back =
        b.LocalizedButton(bar, At({0, 0.5f}, {}, {230, 64}), CS_OP(s, BackMap), b.language->back_str, style::kBack);
    back.gameObject().name = "back_map_btn";
    ui::WithIcon(b.scene, back, "back");
    s.back_map_btn = back.gameObject();

    GameObject& map = ui::MakePanel(b.scene, "Map_missions", *b.canvas, At({0.5f, 0.5f}, {0, -20}, {kMapWidth, 0}));
    Container& column = ui::Arrange(map, LayoutKind::Column, 14, Insets::All(20));
    column.across = LayoutAlign::Center;
    s.Map_missions = map;
    b.Localized("Map_missions_title", map, Sized({kMapWidth - 40, 44}), kMapTitle, 32);
    b.Localized("reputation_rule", map, Sized({kMapWidth - 40, 28}), ReputationRule(), 18).color = palette::kMuted;
    BuildSectors(b, s, map);
    BuildSectorPanel(b, s, map);
    map.SetActive(false);
    BuildBriefing(b, s);

    using S = MenuScript::Screen;
    // Presses the real back button instead of calling the script, so the step and the button
    // cannot drift apart, and passes on whether the press took place. It captures a copy of the
    // reference, not the local s.
    ScreenSteps steps{{}, [backMap = s.back_map_btn] { return PressButton(backMap.get()); }};
    // The briefing is not listed, since the script opens and closes it over the map. The open
    // button is added to all three mode screens, so the map can be reached from each.
    return {{m.top_panel, b.settings->setting_btn, m.bottom_panel, map, s.back_map_btn},
            std::move(steps),
            {{S::Mode, s.open_map_btn}, {S::ModeFree, s.open_map_btn}, {S::ModeTime, s.open_map_btn}}};
}

}  // namespace

MenuScreen StoryMapScreen() { return {static_cast<int>(MenuScript::Screen::StoryMap), BuildStoryMap}; }

}  // namespace cs

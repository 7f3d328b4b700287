#pragma once
// GameStory: the story map. Three sectors open once each when the player's reputation
// ("ReputationPlayer", read at start-up) meets their requirement; the map records the
// sector selected last ("Sector") and the unlocks ("UnclockSector<n>"), and shows the
// briefings of the selected sector's levels. A level's start button records the start
// ("CareerTrack<n>" = 0) and plays it: the level's track in the timed mode, against its own
// countdown, paying its own rewards (the race writes "CareerTrack<n>" = 1 on a won level).
//
// The map is a screen of the menu's screen table: ShowMap pushes it over the mode screen and
// BackMap pops back, which shows and hides the objects the game names for the two.
//
// Guards beyond the plain rules: a sector, level or requirement outside the tables does
// nothing; an unlock or a level start pressed twice in one frame writes once; a level plays
// only when its sector is unlocked, and once the menu is loading nothing more starts.
#include <cstdint>
#include <vector>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"
#include "localization/language_pick.h"
#include "progression/career_level.h"

namespace cs {

class Text;

class MenuScript;

class GameStory : public Component {
    CS_COMPONENT(GameStory)
public:
    Ref<GameObject> Map_missions;
    Ref<GameObject> open_map_btn, back_map_btn, back_garage_btn;
    Ref<GameObject> track_mode_panel;
    Ref<GameObject> panel_info_sector;
    Ref<GameObject> unlock_btn_sector, cross_btn_sector;
    Ref<GameObject> panel_info_level;
    Ref<Text> title_txt, reward_win_txt, reward_lose_txt, time_txt;
    // Our own: the reputation beside each requirement, the selected sector's name, whether
    // the level on show was won, each level's button and start button.
    Ref<MenuScript> menu;
    std::vector<Ref<Text>> requirement_txt;  // by sector - 1
    Ref<Text> sector_title_txt;
    Ref<Text> level_state_txt;
    std::vector<Ref<GameObject>> level_btns;  // by row of `levels`: level_btn_0 is the first row's
    std::vector<Ref<GameObject>> start_btns;  // by row of `levels`: start_btn_0 ...
    std::vector<Ref<GameObject>> won_marks;   // by row of `levels`: the mark on a won level's button
    CS_FIELDS(Map_missions, open_map_btn, back_map_btn, back_garage_btn, track_mode_panel, panel_info_sector,
              unlock_btn_sector, cross_btn_sector, panel_info_level, title_txt, reward_win_txt, reward_lose_txt,
              time_txt, menu, requirement_txt, sector_title_txt, level_state_txt, level_btns, start_btns, won_marks)

    LanguageTexts title_panel, reward_win, reward_lose, time;
    LanguageTexts sector_str;                      // "Sector", followed by the number
    LanguageTexts reputation_str;                  // "Reputation", before "45 / 100"
    LanguageTexts won_str, not_won_str;            // the briefing's record of the level
    std::vector<int> requirements{100, 300, 500};  // reputation, by sector - 1
    std::vector<CareerLevel> levels;

    int language = 0;
    int reputaion_player = 0;

    void Start() override;
    void Update() override;

    void ShowMap();
    void BackMap();
    void SelectSector(int sector);
    void UnlockSector();
    void CloseSector();
    void SelectLevel(int level);
    void StartLevel(int level);
    // Our own, bound after StartLevel on a level's start button: plays the level.
    void PlayLevel(int level);
    void BackMapSector(int level);
    void Unlock_Cross_btn(int flag);

    // The reputation a sector needs, or -1 for a number outside 1..3.
    int Requirement(int sector) const;
    bool SectorUnlocked(int sector) const;

private:
    void ShowSectorLevels(int sector);
    void FillBriefing(const CareerLevel& row);
    uint64_t unlockFrame_ = UINT64_MAX, startFrame_ = UINT64_MAX;
};

}  // namespace cs

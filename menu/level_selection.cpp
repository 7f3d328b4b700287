/*
 * Turns a place and then a mode into a level scene and loads it with the car chosen on the car
 * screen. LevelSelect keeps the place in id_lev and shows the mode panel; GameModeSelect joins
 * that place with the mode, so a place has to be picked first.
 */
#include "menu/level_selection.h"

#include "common/alternate_choice.h"
#include "common/car_ownership.h"
#include "common/garage_choice.h"
#include "common/run_setup.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "store/profile_store.h"

namespace cs {

std::string levelSelection::SceneName(int level, int mode) {
    static const std::array<const char*, 3> kPlaces = {"City", "Desert", "Forest"};
    static const std::array<const char*, 3> kModes = {"OneSide", "TimeMode", "FreeMode"};
    // The range check comes before the 1-based numbers become array indexes: level 2 with mode 3
    // reads kPlaces[1] and kModes[2] and gives "Level_Desert_FreeMode".
    if (level < 1 || level > 3 || mode < 1 || mode > 3) return {};
    return std::string("Level_") + kPlaces[static_cast<size_t>(level - 1)] + "_" +
           kModes[static_cast<size_t>(mode - 1)];
}

void levelSelection::LevelSelect(int idn) {
    // Stored even when out of range; SceneName then returns an empty name and GameModeSelect stops
    // there.
    id_lev = idn;
    if (idn >= 1 && idn <= 3) Show(game_mode, true);
}

void levelSelection::GameModeSelect(int idn) {
    const std::string name = SceneName(id_lev, idn);
    if (name.empty() || !scenes().Exists(name)) return;
    // A level pays money: it is driven only in a car the player may drive.
    if (!CarDrivable(profile(), AlternateChoice::carIndex)) return;
    Show(LoadingSpin, true);
    Show(Load_image, true);
    GarageChoice::carIndex = AlternateChoice::carIndex;  // for a restart from the pause menu
    RunSetup run;
    run.car = AlternateChoice::carIndex;
    run.mode = idn;
    engine().scenes().LoadScene(name, run);
}

void levelSelection::BackCarSelect() {
    Show(game_mode, false);
    if (menu) menu->Return(Menu::Screen::Cars);
}

void levelSelection::OpenLevels() {
    if (menu) menu->Open(Menu::Screen::Levels);
}

}  // namespace cs

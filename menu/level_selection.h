#pragma once
// levelSelection: the level screen, the only way into the nine named level scenes: a place
// (1 city, 2 desert, 3 forest) and then a mode (1 one side, 2 time, 3 free) load the scene the
// table names. A place shows the mode panel; a pair outside the table loads nothing and shows
// no loading spinner. The chosen car is CarSelect's.
#include <array>
#include <string>

#include "core/fields.h"
#include "engine/component.h"
#include "menu/menu.h"

namespace cs {

class levelSelection : public Component {
    CS_COMPONENT(levelSelection)
public:
    Ref<GameObject> level_panel, game_mode, car_panel, LoadingSpin, Load_image;
    Ref<Menu> menu;  // whose screen the places are
    CS_FIELDS(level_panel, game_mode, car_panel, LoadingSpin, Load_image)
    int id_lev = 0;

    // The scene of place `level` and mode `mode` (both 1..3), empty outside the table.
    static std::string SceneName(int level, int mode);

    void LevelSelect(int idn);
    void GameModeSelect(int idn);
    void BackCarSelect();
    // From the car screen to the places.
    void OpenLevels();
};

}  // namespace cs

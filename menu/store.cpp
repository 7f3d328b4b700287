/*
 * Leaves the store for scene 0 if the garage opened it, otherwise for the main menu.
 */
#include "menu/store.h"

#include "engine/scene_manager.h"

namespace cs {

void Store::BackButton() {
    if (openedFromGarage) {
        scenes().LoadScene(0);
        return;
    }
    if (menu) menu->Return(Menu::Screen::Main);
}

}  // namespace cs

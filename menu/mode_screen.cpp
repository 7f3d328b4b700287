/*
 * Turns the mode screen's button presses into a stored mode and a change of menu screen, which
 * MenuScript carries out.
 */
#include "menu/mode_screen.h"

#include "common/profile_keys.h"
#include "engine/engine.h"
#include "menu/garage_shop.h"
#include "menu/menu_script.h"
#include "store/profile_store.h"

namespace cs {

void ModeScreen::NextMode_btn() {
    if (MenuScript* m = menu()) m->SetScreen(MenuScript::Screen::Mode);
}

void ModeScreen::SelectMode(int mode) {
    if (mode != 1 && mode != 2) return;
    // Stored before the screen changes, so code that SetScreen runs already reads the new mode.
    profile().WriteInt(keys::TrackMode, mode);
    if (MenuScript* m = menu()) m->SetScreen(mode == 1 ? MenuScript::Screen::ModeFree : MenuScript::Screen::ModeTime);
}

void ModeScreen::BackGarage_btn() {
    if (auto* shop = gameObject().Get<GarageShop>()) shop->showCarinfo();
}

}  // namespace cs

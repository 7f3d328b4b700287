#pragma once
// Store: the power-up store's overlay and its way out. The store goes back where it was
// opened from: the quick race's main menu, or the garage when the garage's Power-ups button
// opened it (the scene that opens on the store). The overlay's Back, the 3D set's BACK and
// OK and Escape all leave by BackButton.
#include "core/fields.h"
#include "engine/component.h"
#include "menu/menu.h"

namespace cs {

class Store : public Component {
    CS_COMPONENT(Store)
public:
    Ref<GameObject> store_panel, panel_menu;  // the store's screen and the menu it returns to
    Ref<Menu> menu;                           // whose screens they are
    bool openedFromGarage = false;            // the scene opened on the store
    CS_FIELDS(store_panel, panel_menu)

    void BackButton();
};

}  // namespace cs

#pragma once
// Store: the power-up store's overlay, with only a way back to the alternate menu.
#include "core/fields.h"
#include "engine/component.h"
#include "menu/menu.h"

namespace cs {

class Store : public Component {
    CS_COMPONENT(Store)
public:
    Ref<GameObject> store_panel, panel_menu;  // the store's screen and the menu it returns to
    Ref<Menu> menu;                           // whose screens they are
    CS_FIELDS(store_panel, panel_menu)

    void BackButton() {
        if (menu) menu->Return(Menu::Screen::Main);
    }
};

}  // namespace cs

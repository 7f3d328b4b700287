#pragma once
// UpgradeAccount: the alternate menu's account panel, with only a way back to the menu.
#include "core/fields.h"
#include "engine/component.h"
#include "menu/menu.h"

namespace cs {

class UpgradeAccount : public Component {
    CS_COMPONENT(UpgradeAccount)
public:
    Ref<GameObject> Updgrade_panel, menu_panel;  // its screen and the menu it returns to
    Ref<Menu> menu;                              // whose screens they are
    CS_FIELDS(Updgrade_panel, menu_panel)

    void BackButton() {
        if (menu) menu->Return(Menu::Screen::Main);
    }
};

}  // namespace cs

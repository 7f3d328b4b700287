#pragma once
// UpgradeAccount: the alternate menu's account panel, with only a way back to the menu.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class UpgradeAccount : public Component {
    CS_COMPONENT(UpgradeAccount)
public:
    Ref<GameObject> Updgrade_panel, menu_panel;
    CS_FIELDS(Updgrade_panel, menu_panel)

    void BackButton() {
        if (menu_panel) menu_panel->SetActive(true);
        if (Updgrade_panel) Updgrade_panel->SetActive(false);
    }
};

}  // namespace cs

#pragma once
// Store and UpgradeAccount: two panels of the alternate menu with only a way back to it.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class Store : public Component {
    CS_COMPONENT(Store)
public:
    Ref<GameObject> store_panel, panel_menu;
    CS_FIELDS(store_panel, panel_menu)

    void BackButton() {
        if (store_panel) store_panel->SetActive(false);
        if (panel_menu) panel_menu->SetActive(true);
    }
};

}  // namespace cs

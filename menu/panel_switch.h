#pragma once
// PanelSwitch: shows or hides one scene object from a button (a decline or close button of
// a panel that has no operation of its own).
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class PanelSwitch : public Component {
    CS_COMPONENT(PanelSwitch)
public:
    Ref<GameObject> target;
    CS_FIELDS(target)

    void Show() {
        if (target) target->SetActive(true);
    }
    void Hide() {
        if (target) target->SetActive(false);
    }
};

}  // namespace cs

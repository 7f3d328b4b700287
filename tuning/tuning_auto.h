#pragma once
// Tuning_Auto: the tuning screen's details switch: from the details panel back to the part
// selection.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class Tuning_Auto : public Component {
    CS_COMPONENT(Tuning_Auto)
public:
    Ref<GameObject> details_panel, select_panel;
    CS_FIELDS(details_panel, select_panel)

    void Bumper_F();
};

}  // namespace cs

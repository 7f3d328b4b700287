#pragma once
// SettingsControls: the on and off indicators of the three control schemes (buttons, steering
// wheel, tilt) on the alternate options panel. It has no behaviour: the scene sets the looks.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class SettingsControls : public Component {
    CS_COMPONENT(SettingsControls)
public:
    Ref<GameObject> buttons_on, buttons_off, steer_on, steer_off, tilt_on, tilt_off;
    CS_FIELDS(buttons_on, buttons_off, steer_on, steer_off, tilt_on, tilt_off)
};

}  // namespace cs

#pragma once
// TimeSlow: the pair of on-screen buttons that switch between normal speed and slow motion
// (time scale 0.25). Which button is shown is its only state.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class TimeSlow : public Component {
    CS_COMPONENT(TimeSlow)
public:
    Ref<GameObject> Time_btn;  // shown at normal speed
    Ref<GameObject> Slow_btn;  // shown in slow motion
    CS_FIELDS(Time_btn, Slow_btn)

    static constexpr float kSlowMotionScale = 0.25f;

    void SlowButton();
    void TimeButton();
};

}  // namespace cs

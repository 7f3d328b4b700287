#pragma once
// Timer: the countdown of the timed mode, on the race manager's object. Each minute of it
// lasts 59 seconds of game time; at 0 minutes 0 seconds it stays at "0:00".
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ui.h"

namespace cs {

class Timer : public Component {
    CS_COMPONENT(Timer)
public:
    Ref<Text> _text;
    CS_FIELDS(_text)
    float seconds = 59;
    float minutes = 0;

    void Update() override;
};

}  // namespace cs

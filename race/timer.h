#pragma once
// Timer: the countdown of the timed mode, on the race manager's object. Each minute of it
// lasts 59 seconds of game time; at 0 minutes 0 seconds it stays at "0:00".
#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class Text;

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

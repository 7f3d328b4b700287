#include "race/timer.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "core/time.h"
#include "engine/ui.h"

namespace cs {

void Timer::Update() {
    if (seconds > 0 || minutes >= 1) {
        seconds -= time().deltaTime();
        // The next minute starts where this one ran out, in the same step: 60 s, less what
        // the step overshot.
        if (seconds <= 0 && minutes >= 1) {
            minutes -= 1;
            seconds += 60;
        }
        if (seconds > 0) {
            // The last step of a minute can overshoot below zero; it shows 0, never "-1".
            const int wholeSeconds = std::max(0, static_cast<int>(std::floor(seconds)));
            if (_text) _text->text = FormatSingle(minutes) + ":" + std::to_string(wholeSeconds);
            return;
        }
    }
    seconds = 0;
    minutes = 0;
    if (_text) _text->text = "0:00";
}

}  // namespace cs

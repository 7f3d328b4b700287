/*
 * Switches the time scale and swaps the two buttons in one step; a press counts only while its own
 * button is active, so repeats do nothing.
 */
#include "race/time_slow.h"

#include "core/time.h"
#include "engine/game_object.h"

namespace cs {

void TimeSlow::SlowButton() {
    if (!Time_btn || !Time_btn->activeSelf()) return;
    time().SetTimeScale(kSlowMotionScale);
    if (Slow_btn) Slow_btn->SetActive(true);
    Time_btn->SetActive(false);
}

void TimeSlow::TimeButton() {
    if (!Slow_btn || !Slow_btn->activeSelf()) return;
    time().SetTimeScale(1);
    Slow_btn->SetActive(false);
    if (Time_btn) Time_btn->SetActive(true);
}

}  // namespace cs

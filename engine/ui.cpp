/*
 * Changes widget state and runs the bound handlers. Toggle and Slider store the new value before
 * running them, so a handler reads the new state, and setting the same value again from inside one
 * ends at once instead of recursing.
 */
#include "engine/ui.h"

#include "engine/game_object.h"

namespace cs {

void RunBindings(const std::vector<UiBinding>& bindings, float value) {
    // Copy first: a handler may rebind the button it was called from.
    const std::vector<UiBinding> snapshot = bindings;
    for (const auto& binding : snapshot)
        if (Component* target = binding.target.get()) binding.call(*target, value);
}

void Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return;
    RunBindings(onClick);
}

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    RunBindings(onValueChanged, on ? 1.0f : 0.0f);
}

void Slider::SetValue(float v) {
    const float clamped = Clamp(v, minValue, maxValue);
    if (clamped == value) return;
    value = clamped;
    RunBindings(onValueChanged, value);
}

// An empty range gives 0 instead of dividing by zero.
float Slider::normalizedValue() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0; }

}  // namespace cs

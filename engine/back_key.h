#pragma once
// BackKey: Escape presses the first shown, interactable button of a list in priority order.
// The scene lists its panels' close buttons first, then the buttons that go back one screen,
// so Escape does exactly what the player's click on that button would. While a modal panel
// is open only buttons on it count, as for the pointer: a question without a way back (the
// first start's language) is answered, not escaped.
#include <vector>

#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class Button;

class BackKey : public Component {
    CS_COMPONENT(BackKey)
public:
    std::vector<Ref<Button>> buttons;  // most urgent first

    void Update() override;
    // Presses the first button that is shown; false when none is.
    bool Back();
};

}  // namespace cs

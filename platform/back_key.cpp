/*
 * Makes Escape press the first usable button; list order sets the priority.
 */
#include "platform/back_key.h"

#include "platform/engine.h"

namespace cs {

void BackKey::Update() {
    if (input().GetKeyDown(Key::Escape)) Back();
}

bool BackKey::Back() {
    for (const Ref<Button>& ref : buttons) {
        Button* button = ref.get();
        if (!button || !button->interactable || !button->isActiveAndEnabled()) continue;
        button->Press();
        return true;
    }
    // Tells the caller that nothing was pressed.
    return false;
}

}  // namespace cs

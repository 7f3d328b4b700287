/*
 * Recolours a button's panel, and optionally blocks its presses, according to a readiness check.
 */
#include "menu/button_ready.h"

#include "engine/game_object.h"
#include "engine/ui.h"

namespace cs {

// The colour must be read before Refresh greys the panel, or grey would be kept as the button's
// own.
void ButtonReady::Awake() {
    if (const Panel* look = gameObject().Get<Panel>()) own_ = look->color;
}

void ButtonReady::Refresh() {
    const bool now = isReady();
    if (Panel* look = gameObject().Get<Panel>()) look->color = now ? own_ : waiting;
    if (holdsPress)
        if (Button* button = gameObject().Get<Button>()) button->interactable = now;
}

}  // namespace cs

#include "engine/back_key.h"

#include "core/input.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "engine/ui_tree.h"

namespace cs {

void BackKey::Update() {
    if (input().GetKeyDown(Key::Escape)) Back();
}

namespace {

// While a modal panel is shown, only the buttons on one count, as for the pointer.
bool Reachable(const Button& button, const std::vector<const GameObject*>& modals) {
    if (modals.empty()) return true;
    for (const GameObject* modal : modals)
        if (IsWithin(button.gameObject(), *modal)) return true;
    return false;
}

}  // namespace

bool BackKey::Back() {
    // Modal panels of every scene the UI shows: a full-screen advert over the scene holds
    // the keyboard as it holds the pointer.
    std::vector<const GameObject*> modals;
    for (Scene* shown : engine().uiScenes()) {
        if (!shown) continue;
        for (const Panel* panel : shown->FindObjectsOfType<Panel>())
            if (panel->modal && panel->isActiveAndEnabled()) modals.push_back(&panel->gameObject());
    }
    for (const Ref<Button>& ref : buttons) {
        Button* button = ref.get();
        if (!button || !button->interactable || !button->isActiveAndEnabled() || !Reachable(*button, modals)) continue;
        button->Press();
        return true;
    }
    return false;
}

}  // namespace cs

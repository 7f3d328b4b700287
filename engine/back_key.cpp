#include "engine/back_key.h"

#include "core/input.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "engine/ui_tree.h"

namespace cs {

bool PressButton(GameObject* object) {
    Button* button = object ? object->Get<Button>() : nullptr;
    if (!button || !button->interactable || !button->isActiveAndEnabled()) return false;
    button->Press();
    return true;
}

bool PanelBack::Run() {
    if (button) return PressButton(&button->gameObject());
    if (!action) return false;
    action();
    return true;
}

void BackKey::Follow(Component& owner, ScreenStack& screens) {
    owner_ = Ref<Component>(&owner);
    screens_ = &screens;
}

void BackKey::Update() {
    if (input().GetKeyDown(Key::Escape)) Back();
}

bool BackKey::Back() {
    // The topmost modal panel as the pointer finds it, over every scene the UI shows.
    UiTree drawn;
    drawn.Build(engine().uiScenes(), input().screenSize());
    if (const GameObject* modal = drawn.modal()) {
        for (Scene* shown : engine().uiScenes())
            if (shown)
                for (PanelBack* back : shown->FindObjectsOfType<PanelBack>())
                    if (&back->gameObject() == modal) return back->Run();
        return false;
    }
    if (PanelsBack()) return true;
    return owner_ && screens_ && screens_->Back();
}

// The shown panels over the screen that say how to close them, the latest made first.
bool BackKey::PanelsBack() {
    for (Scene* shown : engine().uiScenes()) {
        if (!shown) continue;
        const std::vector<PanelBack*> backs = shown->FindObjectsOfType<PanelBack>();
        for (auto it = backs.rbegin(); it != backs.rend(); ++it)
            if ((*it)->isActiveAndEnabled() && (*it)->Run()) return true;
    }
    return false;
}

}  // namespace cs

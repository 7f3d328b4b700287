#pragma once
// BackKey: what Escape does in a menu scene. The panel that covers the screen answers first,
// then the top screen of the scene's stack: each says for itself what going back means, so
// Escape does what the player's click on its way back would.
//
// While a modal panel is shown only the topmost one may answer, as only it takes the
// pointer: its PanelBack, or nothing at all (a question without a way back, the first
// start's language, is answered, not escaped; an advert holds the keyboard). Otherwise a
// shown panel with a PanelBack (a warning over the screen) answers, the latest made first,
// and then the stack's top screen (ScreenStack::Back).
#include <functional>
#include <utility>

#include "engine/component.h"
#include "engine/screen_table.h"
#include "engine/ui.h"

namespace cs {

// The way out of the panel it sits on, for Escape: its Close or No button, pressed as a
// click presses it, or a step of the panel's own when no button of it is one.
class PanelBack : public Component {
    CS_COMPONENT(PanelBack)
public:
    Ref<Button> button;
    std::function<void()> action;  // when no button is set

    // The action as an operation of a component, as a button binds one.
    template <class T, class Method>
    void Calls(const Operation<T, Method>& op) {
        action = [target = Ref<Component>(static_cast<Component*>(op.target)), m = op.method] {
            if (Component* c = target.get()) std::invoke(m, static_cast<T&>(*c));
        };
    }
    template <class T, class Method>
    void Calls(const Operation<T, Method>& op, int argument) {
        action = [target = Ref<Component>(static_cast<Component*>(op.target)), m = op.method, argument] {
            if (Component* c = target.get()) std::invoke(m, static_cast<T&>(*c), argument);
        };
    }

    // True when it did something (a hidden or disabled button does nothing).
    bool Run();
};

// Presses the button on `object` as a click would; false when there is none, or it is hidden
// or disabled.
bool PressButton(GameObject* object);

class BackKey : public Component {
    CS_COMPONENT(BackKey)
public:
    // The stack Escape goes back through, a member of `owner` (the scene's menu component).
    void Follow(Component& owner, ScreenStack& screens);

    void Update() override;
    // What one Escape does; false when nothing answered.
    bool Back();

private:
    bool PanelsBack();

    Ref<Component> owner_;
    ScreenStack* screens_ = nullptr;
};

}  // namespace cs

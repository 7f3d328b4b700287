#pragma once
// UiPointer: routes the mouse and every touch to buttons, toggles and sliders. Each pointer
// (the mouse is pointer 0, fingers 1..n) holds at most one control, so several driving
// buttons can be held at once. The engine applies the frame's pointer actions inside the
// frame (Engine::Tick), so a handler that loads a scene or destroys objects only ever
// schedules that for the frame's end; both front ends and the script driver feed it through
// Input, at the same layout.
#include <map>
#include <optional>
#include <vector>

#include "core/input.h"
#include "engine/ui.h"
#include "engine/ui_tree.h"

namespace cs {

class UiPointer {
public:
    void Queue(const std::vector<PointerAction>& actions) {
        queue_.insert(queue_.end(), actions.begin(), actions.end());
    }
    void Down(int pointer, Vec2 position) { queue_.push_back({PointerAction::Kind::Down, pointer, position}); }
    void Move(int pointer, Vec2 position) { queue_.push_back({PointerAction::Kind::Move, pointer, position}); }
    void Up(int pointer, Vec2 position) { queue_.push_back({PointerAction::Kind::Up, pointer, position}); }
    // Lets go of everything without clicking (focus lost, touch cancelled).
    void CancelAll() { queue_.push_back({PointerAction::Kind::CancelAll, 0, {}}); }

    // Applies the queued actions to the widgets of `scenes`, then sets every visible
    // button's hovered/pressed look. The tree is rebuilt after a handler ran, because a
    // handler may show or hide panels; nothing of it is kept once Apply returns. With no
    // action queued, no mouse over the screen, nothing held and no button in a hovered or
    // pressed look, a frame has nothing to route or to look: no tree is built for it.
    void Apply(const std::vector<Scene*>& scenes, Vec2 screenSize);
    // Whether the next Apply without actions has nothing to do.
    bool idle() const { return queue_.empty() && !mouse_ && held_.empty() && looked_.empty(); }

private:
    struct Held {
        Ref<Component> control;  // Button, Toggle or Slider
        Vec2 position;
    };
    void Handle(const PointerAction& e, const std::vector<Scene*>& scenes);
    void Release(int pointer, Vec2 position, const std::vector<Scene*>& scenes);
    Component* ControlAt(Vec2 point) const;
    void DragSlider(Slider& slider, Vec2 position) const;
    void RefreshLooks();

    std::vector<PointerAction> queue_;
    std::map<int, Held> held_;
    std::vector<Ref<Component>> looked_;  // buttons shown hovered or pressed last frame
    std::optional<Vec2> mouse_;           // none before the mouse first moves and after CancelAll
    UiTree tree_;                         // valid only inside Apply
};

// The control a hit widget belongs to: the widget itself or its nearest ancestor that is a
// Button, Toggle or Slider (a button's label passes the click to its button).
Component* InteractiveOwner(Widget& hit);

}  // namespace cs

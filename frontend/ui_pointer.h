#pragma once
// UiPointer: routes the mouse and every touch to buttons, toggles and sliders. Each pointer
// (the mouse is pointer 0, fingers 1..n) holds at most one control, so several driving
// buttons can be held at once. Events are queued as they arrive and applied right before
// the frame runs, so button handlers run between frames like every other input.
#include <map>
#include <vector>

#include "frontend/ui_tree.h"

namespace cs {

class UiPointer {
public:
    void Down(int pointer, Vec2 position) { queue_.push_back({Event::Kind::Down, pointer, position}); }
    void Move(int pointer, Vec2 position) { queue_.push_back({Event::Kind::Move, pointer, position}); }
    void Up(int pointer, Vec2 position) { queue_.push_back({Event::Kind::Up, pointer, position}); }
    // Lets go of everything without clicking (focus lost, touch cancelled).
    void CancelAll() { queue_.push_back({Event::Kind::CancelAll, 0, {}}); }

    // Applies the queued events to the widgets of `scenes`, then sets every visible
    // button's hovered/pressed look. The tree is rebuilt after a handler ran, because a
    // handler may show or hide panels.
    void Apply(const std::vector<Scene*>& scenes, Vec2 screenSize);

    // True when the point is over a raycast target of the last applied tree (the camera's
    // mouse orbit ignores drags that start on the UI).
    bool OverUi(Vec2 point) const { return tree_.HitTest(point) != nullptr; }
    const UiTree& tree() const { return tree_; }

private:
    struct Event {
        enum class Kind { Down, Move, Up, CancelAll } kind;
        int pointer;
        Vec2 position;
    };
    struct Held {
        Ref<Component> control;  // Button, Toggle or Slider
        Vec2 position;
    };
    void Handle(const Event& e, const std::vector<Scene*>& scenes);
    void Release(int pointer, Vec2 position, const std::vector<Scene*>& scenes);
    Component* ControlAt(Vec2 point) const;
    void DragSlider(Slider& slider, Vec2 position) const;
    void RefreshLooks();

    std::vector<Event> queue_;
    std::map<int, Held> held_;
    std::vector<Ref<Component>> looked_;  // buttons shown hovered or pressed last frame
    Vec2 mouse_{-1, -1};
    UiTree tree_;
};

// The control a hit widget belongs to: the widget itself or its nearest ancestor that is a
// Button, Toggle or Slider (a button's label passes the click to its button).
Component* InteractiveOwner(Widget& hit);

}  // namespace cs

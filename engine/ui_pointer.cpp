/*
 * Turns queued pointer actions into button presses, toggle flips and slider moves. Apply builds
 * the widget tree, passes the actions in order to Handle, then builds again so that the hover and
 * pressed looks match what the handlers left. held_ maps each pointer that is down to the control
 * it pressed and its last position. Hit tests need a built tree, and Apply clears it at the end.
 */
#include "engine/ui_pointer.h"

#include "engine/ui.h"

namespace cs {

namespace {

Component* ControlOn(const GameObject& object) {
    if (auto* b = object.Get<Button>()) return b;
    if (auto* t = object.Get<Toggle>()) return t;
    if (auto* s = object.Get<Slider>()) return s;
    return nullptr;
}

bool Interactable(Component& c) {
    if (!c.isActiveAndEnabled()) return false;
    if (auto* b = dynamic_cast<Button*>(&c)) return b->interactable;
    if (auto* t = dynamic_cast<Toggle*>(&c)) return t->interactable;
    if (auto* s = dynamic_cast<Slider*>(&c)) return s->interactable;
    return false;
}

}  // namespace

// Climbs from the hit widget to the nearest object with a control, so a press on a label inside a
// button reaches the button.
Component* InteractiveOwner(Widget& hit) {
    for (GameObject* o = &hit.gameObject(); o; o = o->parent())
        if (Component* c = ControlOn(*o)) return c;
    return nullptr;
}

Component* UiPointer::ControlAt(Vec2 point) const {
    const UiItem* hit = tree_.HitTest(point);
    if (!hit) return nullptr;
    Component* c = InteractiveOwner(*hit->widget);
    // A disabled control swallows the hit: the search does not go on to a control further out.
    return c && Interactable(*c) ? c : nullptr;
}

void UiPointer::Apply(const std::vector<Scene*>& scenes, Vec2 screenSize) {
    if (idle()) return;
    std::vector<PointerAction> actions;
    // Emptying the queue first leaves anything queued while handlers run for the next Apply.
    actions.swap(queue_);
    if (!actions.empty()) tree_.Build(scenes, screenSize);
    for (const PointerAction& e : actions) Handle(e, scenes);
    tree_.Build(scenes, screenSize);
    RefreshLooks();
    tree_.Clear();
}

void UiPointer::Handle(const PointerAction& e, const std::vector<Scene*>& scenes) {
    using Kind = PointerAction::Kind;
    if (e.pointer == 0 && e.kind != Kind::CancelAll) mouse_ = e.position;
    switch (e.kind) {
        case Kind::Down: {
            Component* control = ControlAt(e.position);
            // A press on nothing is stored too, with an empty control; for pointer 0 this keeps
            // buttons from lighting up as it drags across them.
            held_[e.pointer] = {Ref<Component>(control), e.position};
            if (auto* s = dynamic_cast<Slider*>(control)) DragSlider(*s, e.position);
            break;
        }
        case Kind::Move: {
            auto it = held_.find(e.pointer);
            if (it == held_.end()) break;
            it->second.position = e.position;
            // No hit test here, so the slider keeps following a pointer that has left it.
            if (auto* s = dynamic_cast<Slider*>(it->second.control.get())) DragSlider(*s, e.position);
            break;
        }
        case Kind::Up: Release(e.pointer, e.position, scenes); break;
        case Kind::Cancel: held_.erase(e.pointer); break;
        case Kind::CancelAll:
            held_.clear();
            mouse_.reset();
            break;
    }
}

void UiPointer::Release(int pointer, Vec2 position, const std::vector<Scene*>& scenes) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    Component* control = it->second.control.get();
    held_.erase(it);
    // A click counts only when the pointer is let go over the control it pressed.
    if (!control || ControlAt(position) != control) return;
    if (auto* b = dynamic_cast<Button*>(control)) b->Press();
    else if (auto* t = dynamic_cast<Toggle*>(control)) t->Flip();
    else return;
    // The handler may have shown or hidden objects, and later actions in the same queue must hit
    // the new layout.
    tree_.Build(scenes, tree_.screenSize());
}

void UiPointer::DragSlider(Slider& slider, Vec2 position) const {
    const ScreenRect* r = tree_.RectOf(&slider);
    if (!r || r->w <= 0) return;
    // For a slider at x 100, 200 wide, a pointer at 150 gives t = 0.25, which is 2.5 in a range of
    // 0 to 10. Beyond the ends it stays at the minimum or maximum.
    const float t = Clamp01((position.x - r->x) / r->w);
    slider.SetValue(LerpF(slider.minValue, slider.maxValue, t));
}

void UiPointer::RefreshLooks() {
    Component* hovered = mouse_ ? ControlAt(*mouse_) : nullptr;
    // While pointer 0 is down, the control it pressed keeps the hover, wherever the pointer is.
    if (auto it = held_.find(0); it != held_.end()) hovered = it->second.control.get();
    // Buttons hidden since the last frame must not stay held (a gas button under a panel).
    for (const Ref<Component>& old : looked_)
        if (auto* b = dynamic_cast<Button*>(old.get())) b->hovered = b->pressed = false;
    looked_.clear();
    for (const UiItem& item : tree_.items()) {
        auto* b = dynamic_cast<Button*>(item.widget);
        if (!b) continue;
        b->hovered = b == hovered;
        b->pressed = false;
        // Any held pointer can press a button. Sliding off lifts the pressed look, and sliding
        // back restores it.
        for (const auto& [id, h] : held_)
            if (h.control.get() == b && item.rect.Contains(h.position)) b->pressed = true;
        if (b->hovered || b->pressed) looked_.emplace_back(b);
    }
}

}  // namespace cs

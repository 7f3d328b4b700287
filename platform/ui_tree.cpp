/*
 * Flattens the active objects of several scenes into one list of widgets with screen rectangles,
 * parents before children, then answers pointer and rectangle queries from it. Build resets the
 * list and recurses through Visit, so a query reflects the last Build. Later items are drawn on
 * top, which is why HitTest walks the list backwards.
 */
#include "platform/ui_tree.h"

#include <algorithm>

namespace cs {

namespace {

int DrawOrderOf(const GameObject& object) {
    const Widget* w = object.Get<Widget>();
    return w ? w->order : 0;
}

}  // namespace

std::vector<GameObject*> ChildrenInDrawOrder(const std::vector<GameObject*>& children) {
    std::vector<GameObject*> sorted = children;
    // The sort must be stable to keep hierarchy order for ties: orders 1, 0, 0 give the second,
    // third, then first child.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GameObject* a, const GameObject* b) { return DrawOrderOf(*a) < DrawOrderOf(*b); });
    return sorted;
}

bool IsWithin(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

void UiTree::Build(const std::vector<Scene*>& scenes, Vec2 screenSize, float matchWidthOrHeight) {
    items_.clear();
    modal_ = nullptr;
    screen_ = screenSize;
    scale_ = UiScale(screenSize, matchWidthOrHeight);
    const ScreenRect screen{0, 0, screenSize.x, screenSize.y};
    for (Scene* scene : scenes) {
        if (!scene) continue;
        for (GameObject* root : ChildrenInDrawOrder(scene->roots())) Visit(*root, screen);
    }
}

void UiTree::Visit(GameObject& object, const ScreenRect& parent) {
    if (!object.activeSelf() || object.destroyed()) return;
    // An object's first widget gives the rectangle its children are laid out in.
    ScreenRect own = parent;
    bool first = true;
    const float roll = object.transform.localRotation.eulerAngles().z;
    for (const auto& c : object.components()) {
        auto* w = dynamic_cast<Widget*>(c.get());
        if (!w) continue;
        const ScreenRect r = ResolveRect(w->rect, parent, scale_);
        if (first) own = r;
        first = false;
        // Tested after own is set: a disabled first widget is not listed but still positions the
        // children.
        if (!w->enabled()) continue;
        items_.push_back({w, r, roll});
        // A later modal panel overwrites an earlier one, which leaves the topmost.
        if (auto* panel = dynamic_cast<Panel*>(w); panel && panel->modal) modal_ = &object;
    }
    for (GameObject* child : ChildrenInDrawOrder(object.children())) Visit(*child, own);
}

const UiItem* UiTree::HitTest(Vec2 point) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        // Non-targets are passed over, so a label with raycastTarget off lets the button under it
        // receive the pointer.
        if (!it->widget->raycastTarget || !it->rect.Contains(point)) continue;
        if (modal_ && !IsWithin(it->widget->gameObject(), *modal_)) return nullptr;  // the modal panel covers it
        return &*it;
    }
    return nullptr;
}

const ScreenRect* UiTree::RectOf(const Widget* widget) const {
    for (const auto& item : items_)
        if (item.widget == widget) return &item.rect;
    return nullptr;
}

}  // namespace cs

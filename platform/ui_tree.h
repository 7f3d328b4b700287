#pragma once
// UiTree: the visible widgets of a frame in drawing order (hierarchy order, siblings by
// `order`), each with its screen rectangle. Drawing and pointer routing read the same tree,
// so what the player sees is what the pointer hits.
#include <vector>

#include "platform/ui_layout.h"
#include "platform/scene.h"

namespace cs {

struct UiItem {
    Widget* widget = nullptr;
    ScreenRect rect;
    float rotationDeg = 0;  // the object's roll, for images such as the steering wheel
};

class UiTree {
public:
    // Scenes are drawn in the given order (the active scene, then kept-alive objects on top).
    void Build(const std::vector<Scene*>& scenes, Vec2 screenSize, float matchWidthOrHeight = -1);

    const std::vector<UiItem>& items() const { return items_; }
    void Clear() { items_.clear(); }
    float scale() const { return scale_; }
    Vec2 screenSize() const { return screen_; }
    // The topmost raycast target under the point, or nullptr. While a modal panel is shown
    // only the topmost modal panel and what lies inside it can be hit.
    const UiItem* HitTest(Vec2 point) const;
    // The topmost modal panel's object drawn this frame, or nullptr.
    const GameObject* modal() const { return modal_; }
    // The rectangle of a widget drawn this frame, or nullptr when it is hidden.
    const ScreenRect* RectOf(const Widget* widget) const;

private:
    void Visit(GameObject& object, const ScreenRect& parent);

    std::vector<UiItem> items_;
    const GameObject* modal_ = nullptr;
    float scale_ = 1;
    Vec2 screen_;
};

// Whether `object` is `root` or lies below it.
bool IsWithin(const GameObject& object, const GameObject& root);

// Children of an object in drawing order: by their widgets' `order`, ties in hierarchy order.
std::vector<GameObject*> ChildrenInDrawOrder(const std::vector<GameObject*>& children);

}  // namespace cs

/*
 * Creates widget objects in a scene and sets their rectangle, look and whether they are pointer
 * targets. A rectangle comes from At or Fill and goes by value into a Make function, which hangs
 * the new object under the given parent. MakeButton goes through MakeText for its label, so labels
 * and plain texts are set up alike.
 */
#include "content/ui_kit.h"

namespace cs::ui {

UiRect At(Vec2 anchor, Vec2 offset, Vec2 size, Vec2 pivot) {
    UiRect r;
    r.anchorMin = r.anchorMax = anchor;
    // A negative pivot x, as in the default {-1, -1}, makes the pivot follow the anchor: anchor
    // {1, 0} gives pivot {1, 0}. Only x is tested.
    r.pivot = pivot.x < 0 ? anchor : pivot;
    r.offset = offset;
    r.size = size;
    return r;
}

UiRect Fill(float margin) {
    UiRect r;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 0.5f};
    // The anchors already span the parent, so the size is a difference from it: margin 4 gives -8,
    // 4 off each side.
    r.size = {-2 * margin, -2 * margin};
    return r;
}

GameObject& Canvas(Scene& scene, const std::string& name) {
    return scene.CreateObject(name);
}

GameObject& MakePanel(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, Color color) {
    GameObject& object = scene.CreateObject(name, parent);
    auto& panel = object.Add<Panel>();
    panel.rect = rect;
    panel.color = color;
    return object;
}

Text& MakeText(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& text,
               float fontSize, TextAlign align, Color color) {
    auto& widget = scene.CreateObject(name, parent).Add<Text>();
    widget.rect = rect;
    widget.text = text;
    widget.fontSize = fontSize;
    widget.alignment = align;
    widget.color = color;
    widget.raycastTarget = false;
    return widget;
}

Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& label,
                   Color color, Text** labelOut, float fontSize) {
    GameObject& object = scene.CreateObject(name, parent);
    auto& background = object.Add<Panel>();
    background.rect = rect;
    background.color = color;
    background.raycastTarget = false;
    auto& button = object.Add<Button>();
    button.rect = rect;
    // The label is a child of the button's object, inset by 4 within it.
    Text& text = MakeText(scene, name + "_label", object, Fill(4), label, fontSize);
    if (labelOut) *labelOut = &text;
    return button;
}

Image& MakeImage(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& sprite,
                 Color color) {
    auto& image = scene.CreateObject(name, parent).Add<Image>();
    image.rect = rect;
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

}  // namespace cs::ui

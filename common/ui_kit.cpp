/*
 * Assembles UI widgets as objects under a parent, with the rectangles that place them. The
 * rectangle functions return plain values for the builders to use, and larger builders are layered
 * on smaller ones: a labelled button is a card button plus a text. The builders return references
 * to what they created in the scene, so a caller adjusts a widget in place.
 */
#include "common/ui_kit.h"

#include <algorithm>

namespace cs::ui {

// A negative pivot.x, as in the default, reuses the anchor as the pivot: with anchor {1, 0} and no
// offset, the rectangle's own {1, 0} corner sits on that point of the parent.
UiRect At(Vec2 anchor, Vec2 offset, Vec2 size, Vec2 pivot) {
    UiRect r;
    r.anchorMin = r.anchorMax = anchor;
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
    // With the anchors on opposite corners, size is added to the parent's: a margin of 8 gives
    // -16, so a parent 200 wide leaves 184, and the centre pivot splits the inset evenly.
    r.size = {-2 * margin, -2 * margin};
    return r;
}

UiRect Strip(bool top, float thickness) {
    UiRect r;
    // Y runs downward, so 0 is the top edge; the pivot lies on the same edge, which makes the
    // strip grow inward.
    r.anchorMin = {0, top ? 0.0f : 1.0f};
    r.anchorMax = {1, top ? 0.0f : 1.0f};
    r.pivot = {0.5f, top ? 0.0f : 1.0f};
    r.size = {0, thickness};
    return r;
}

UiRect Sized(Vec2 size) { return At({0, 0}, {}, size, {0, 0}); }

GameObject& Canvas(Scene& scene, const std::string& name) { return scene.CreateObject(name); }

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

Button& CardButton(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, Color color) {
    GameObject& object = scene.CreateObject(name, parent);
    auto& background = object.Add<Panel>();
    background.rect = rect;
    background.color = color;
    // The panel only paints; the button on the same rectangle takes the pointer.
    background.raycastTarget = false;
    auto& button = object.Add<Button>();
    button.rect = rect;
    return button;
}

Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& label,
                   ButtonStyle look, const std::string& labelName) {
    Button& button = CardButton(scene, name, parent, rect, look.color);
    Text& text = MakeText(scene, labelName.empty() ? name + "_label" : labelName, button.gameObject(), Fill(8), label,
                          look.fontSize);
    text.wrap = false;
    return button;
}

// The search result is dereferenced as it comes, so the button must already hold a Text, which a
// new card button or icon button does not.
Text& LabelOf(Button& button) { return *button.gameObject().GetInChildren<Text>(true); }

Button& IconButton(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& sprite) {
    Button& button = CardButton(scene, name, parent, rect, Color::Rgb(30, 36, 50, 0.8f));
    MakeImage(scene, name + "_icon", button.gameObject(), Fill(18), sprite, palette::kAccent);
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

Image& Icon(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& icon,
            Color color) {
    return MakeImage(scene, name, parent, rect, icon, color);
}

Image& WithIcon(Scene& scene, Button& button, const std::string& icon, Color color) {
    Text& label = LabelOf(button);
    GameObject& face = button.gameObject();
    // The icon and the label side by side in the middle of the button: a row stretched over
    // it holds both, and the label (still found under the button by its name) keeps its text.
    Container& row = Group(scene, face.name + "_face", face, Fill(8), LayoutKind::Row, 8);
    row.along = LayoutAlign::Center;
    // The icon is slightly smaller than the text but never under 16: a font size of 24 gives 22.8,
    // while 16 gives 15.2 and is raised to 16.
    const float side = std::max(16.0f, label.fontSize * 0.95f);
    Image& image = Icon(scene, face.name + "_icon", row.gameObject(), Sized({side, side}), icon, color);
    // Moved in after the icon is created, so the icon comes first in the row.
    label.gameObject().SetParent(&row.gameObject());
    return image;
}

Container& Arrange(GameObject& object, LayoutKind kind, float spacing, Insets padding) {
    auto& box = object.Add<Container>();
    // On an object with no other widget, Get finds the container just added, and there is no
    // rectangle to copy.
    if (const Widget* first = object.Get<Widget>(); first != &box) box.rect = first->rect;
    box.kind = kind;
    box.spacing = spacing;
    box.padding = padding;
    return box;
}

Container& Group(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, LayoutKind kind, float spacing,
                 Insets padding) {
    GameObject& object = scene.CreateObject(name, parent);
    Container& box = Arrange(object, kind, spacing, padding);
    // Arrange finds no earlier widget on a new object, so the rectangle is set here.
    box.rect = rect;
    return box;
}

LoadingScreenParts BuildLoadingScreen(Scene& scene, GameObject& canvas) {
    LoadingScreenParts parts;
    GameObject& background = MakePanel(scene, "panel_background", canvas, Fill(), Color::Rgb(10, 12, 18));
    Panel& backdrop = *background.Get<Panel>();
    backdrop.cornerRadius = 0;
    backdrop.modal = true;  // nothing behind the loading screen can be pressed
    // Arrange takes over the panel's full-parent rectangle; the title, bar and percentage are then
    // created in the order the column shows them.
    Container& column = Arrange(background, LayoutKind::Column, 16);
    column.along = LayoutAlign::Center;
    parts.panel_background = &background;
    Text& title =
        MakeText(scene, "loading", background, Sized({600, 60}), "", 40, TextAlign::MiddleCenter, palette::kMuted);
    parts.loading = &title.gameObject();
    GameObject& holder = scene.CreateObject("slider_obj", background);
    Container& track = holder.Add<Container>();
    track.kind = LayoutKind::Stack;
    track.rect = Sized({640, 28});
    auto& bar = scene.CreateObject("slider", holder).Add<Slider>();
    bar.rect = Fill();
    bar.interactable = false;
    parts.slider_obj = &holder;
    parts.slider = &bar;
    parts.progressText = &MakeText(scene, "progressText", background, Sized({300, 44}), "0%", 30);
    background.SetActive(false);
    return parts;
}

}  // namespace cs::ui

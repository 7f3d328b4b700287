#pragma once
// UI widgets: plain components that hold what a screen shows; the front end draws them and
// routes the pointer to buttons, toggles and sliders. A widget is visible while its object
// is active in the hierarchy.
//
// Layout follows anchors: a widget's rectangle is its parent's rectangle (the screen for a
// root) cut by anchorMin..anchorMax (0..1, origin top-left), then moved by offset and grown
// by size, in reference pixels of a 1280x720 screen scaled to the real one.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace cs {

class Scene;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
};

// A font by family file; the front end loads and caches the face.
struct Font {
    std::string name = "DejaVuSans";  // file name without extension, under the font folder
    constexpr bool operator==(const Font&) const = default;
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct UiRect {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset;            // reference pixels from the anchor point
    Vec2 size{160, 40};     // reference pixels added to the anchored span
};

class Widget : public Component {
public:
    UiRect rect;
    int order = 0;  // drawing order among siblings
    bool raycastTarget = true;
};

class Panel : public Widget {
    CS_COMPONENT(Panel)
public:
    Color color = Color::Rgb(20, 24, 32, 0.85f);
    float cornerRadius = 8;
    // While a modal panel is shown, the pointer reaches only the panel and what lies inside
    // it (the topmost one when several are shown): a confirmation holds the screen until it
    // is answered.
    bool modal = false;
};

class Image : public Widget {
    CS_COMPONENT(Image)
public:
    Color color = Color::White();
    std::string sprite;       // named picture the front end knows, or empty for a plain colour
    float fillAmount = 1;     // 0..1 from the left
};

class Text : public Widget {
    CS_COMPONENT(Text)
public:
    std::string text;
    Font font;
    float fontSize = 24;  // reference pixels
    Color color = Color::White();
    TextAlign alignment = TextAlign::MiddleCenter;
};

// Text placed in the world (a price tag over a car); drawn at the object's transform.
class Text3D : public Component {
    CS_COMPONENT(Text3D)
public:
    std::string text;
    Font font;
    float characterSize = 0.5f;  // metres per line
    Color color = Color::White();
};

// What a button, toggle or slider runs: an operation bound by the scene to a component.
// The target is held by Ref, so a handler whose target was destroyed is skipped.
struct UiBinding {
    Ref<Component> target;
    std::function<void(Component& target, float value)> call;  // value: toggle state or slider value
    std::string operation;  // for messages and object names
};

class Button : public Widget {
    CS_COMPONENT(Button)
public:
    bool interactable = true;

    template <class T>
    void OnClick(T& target, void (T::*method)(), std::string operation = {}) {
        onClick.push_back({Ref<Component>(static_cast<Component*>(&target)),
                           [method](Component& c, float) { (static_cast<T&>(c).*method)(); }, std::move(operation)});
    }
    template <class T>
    void OnClick(T& target, void (T::*method)(int), int argument, std::string operation = {}) {
        onClick.push_back({Ref<Component>(static_cast<Component*>(&target)),
                           [method, argument](Component& c, float) { (static_cast<T&>(c).*method)(argument); },
                           std::move(operation)});
    }
    // Runs every bound operation; nothing happens when the button is hidden or not interactable.
    void Press();

    std::vector<UiBinding> onClick;
    // Front-end look state.
    bool hovered = false;
    bool pressed = false;
};

class Toggle : public Widget {
    CS_COMPONENT(Toggle)
public:
    bool isOn = false;
    bool interactable = true;

    template <class T>
    void OnValueChanged(T& target, void (T::*method)(bool), std::string operation = {}) {
        onValueChanged.push_back({Ref<Component>(static_cast<Component*>(&target)),
                                  [method](Component& c, float on) { (static_cast<T&>(c).*method)(on != 0); },
                                  std::move(operation)});
    }
    template <class T>
    void OnValueChanged(T& target, void (T::*method)(), std::string operation = {}) {
        onValueChanged.push_back({Ref<Component>(static_cast<Component*>(&target)),
                                  [method](Component& c, float) { (static_cast<T&>(c).*method)(); }, std::move(operation)});
    }
    // Sets the value; handlers run only when it changes.
    void SetIsOn(bool on);
    void Flip() { SetIsOn(!isOn); }

    std::vector<UiBinding> onValueChanged;
};

class Slider : public Widget {
    CS_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool interactable = true;
    // Clamped to min..max; handlers run only when it changes.
    void SetValue(float v);
    float normalizedValue() const;

    template <class T>
    void OnValueChanged(T& target, void (T::*method)(float), std::string operation = {}) {
        onValueChanged.push_back({Ref<Component>(static_cast<Component*>(&target)),
                                  [method](Component& c, float v) { (static_cast<T&>(c).*method)(v); },
                                  std::move(operation)});
    }
    std::vector<UiBinding> onValueChanged;
};

// Runs the bindings whose targets are still alive.
void RunBindings(const std::vector<UiBinding>& bindings, float value = 0);

// True while a modal panel of the scene is shown.
bool ModalPanelShown(const Scene& scene);

}  // namespace cs

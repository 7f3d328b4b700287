#pragma once
// UI widgets: plain components that hold what a screen shows; the front end draws them and
// routes the pointer to buttons, toggles and sliders. A widget is visible while its object
// is active in the hierarchy.
//
// Layout (engine/ui_tree.h) places objects, not widgets: an object's first widget places
// it, and every widget on it shares that rectangle. By default an object follows anchors:
// its rectangle is its parent's (the screen for a root) cut by anchorMin..anchorMax (0..1,
// origin top-left), then moved by offset and grown by size, in reference pixels of a
// 1280x720 screen scaled to the real one. A Container instead lays out its children in a
// row, a column or a grid. Either way nothing is smaller than its content: a text needs
// its measured size, and an object grows to fit what it holds (the children of a
// container, the children stretched over it), so a longer translation widens its button
// and the row the button stands in.
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/vec.h"
#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class Widget : public Component {
public:
    UiRect rect;
    int order = 0;                 // drawing order among siblings
    std::optional<UiLayer> layer;  // none: its parent's
    bool raycastTarget = true;
    // In a row or column: this widget's share of the room left over along it (0: none).
    float flex = 0;
    // Shown only where the screen's safe area is at least this many points tall (0: always):
    // what a phone held sideways has no room for (the garage's title, a banner).
    float needsScreenHeightPt = 0;
};

// Container: lays out the children of its object (Godot's BoxContainer, GridContainer and
// MarginContainer). The children's rects give only their minimum sizes (their anchors and
// offsets are not used), and the container is at least as large as its children need,
// with spacing between them and padding around them. Hidden children take no room. It
// draws nothing; put a Panel first on the object for a background.
class Container : public Widget {
    CS_COMPONENT(Container)
public:
    LayoutKind kind = LayoutKind::Column;
    float spacing = 0;  // reference pixels between neighbouring children
    Insets padding;
    int columns = 2;  // Grid
    // Column: placed where its parent leaves it less height than its children need (a phone's
    // short screen), it goes on in another column to the right of the first, and another.
    bool wraps = false;
    LayoutAlign along = LayoutAlign::Start;    // rows and columns: where spare room goes when no child flexes
    LayoutAlign across = LayoutAlign::Center;  // children across the axis (a grid's children in their cells)

    Container() { raycastTarget = false; }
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
    // A hint that steps aside while a modal panel is shown: it stays active but is neither
    // drawn nor hit until the question is answered, so pop-ups come one at a time.
    bool yieldsToModal = false;
};

class Image : public Widget {
    CS_COMPONENT(Image)
public:
    Color color = Color::White();
    std::string sprite;    // named picture the front end knows, or empty for a plain colour
    float fillAmount = 1;  // 0..1 from the left
};

// How a text meets a rectangle that is too small for it.
enum class TextFit {
    Grow,    // the text's rectangle grows to its measured size (and so does what holds it)
    Shrink,  // the rectangle stays; the font shrinks until the text fits
};

// What the layout last measured for a text, so an unchanged text is not measured again.
struct TextMeasureMemo {
    std::string text;
    Font font;
    int pixelSize = 0;
    float width = -1, height = -1;            // the question: wrap width, and the height to fit (fitting only)
    float answerWidth = 0, answerHeight = 0;  // measured size, or the fitted pixel size in answerWidth
};

class Text : public Widget {
    CS_COMPONENT(Text)
public:
    std::string text;
    Font font;
    float fontSize = 24;  // reference pixels at the normal text size; the player's text size scales it
    Color color = Color::White();
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;  // wraps at spaces to its width; a text with a width of its own grows taller, not wider
    TextFit fit = TextFit::Grow;
    // Either way, a text that still does not fit the rectangle it ends up with is drawn
    // smaller, down to half the size it has at the normal text size, and never under the
    // screen's smallest text (ScreenMetrics): where that is what stops it, its rectangle grows.

    // The layout's memory (engine/ui_tree.cpp), not part of what the text shows.
    mutable TextMeasureMemo measured, fitted, smallest;
};

// Sets a referenced text; an empty reference (never set, or its object gone) does nothing.
inline void SetText(const Ref<Text>& widget, const std::string& text) {
    if (widget) widget->text = text;
}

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
    std::string operation;                                     // for messages and object names
};

// An operation a widget runs: a member function of a component and its name, for messages
// and object names. Made by CS_OP, which writes the name once.
template <class T, class Method>
struct Operation {
    T* target;
    Method method;
    const char* name;
};

template <class T, class Method>
Operation<T, Method> MakeOperation(T& target, Method method, const char* name) {
    return {&target, method, name};
}

// CS_OP(target, Name): the operation Name of the component `target`, bound by name once:
//   button.OnClick(CS_OP(menu, BuyCar));         // runs menu.BuyCar(), named "BuyCar"
//   button.OnClick(CS_OP(menu, SelectMode), 2);  // runs menu.SelectMode(2)
#define CS_OP(target, Name) ::cs::MakeOperation((target), &std::remove_cvref_t<decltype(target)>::Name, #Name)

class Button : public Widget {
    CS_COMPONENT(Button)
public:
    bool interactable = true;

    template <class T, class Method>
    void OnClick(const Operation<T, Method>& op) {
        static_assert(std::is_invocable_v<Method, T&>, "OnClick: the operation takes an argument; pass it after CS_OP");
        onClick.push_back({Ref<Component>(static_cast<Component*>(op.target)),
                           [m = op.method](Component& c, float) { std::invoke(m, static_cast<T&>(c)); }, op.name});
    }
    template <class T, class Method>
    void OnClick(const Operation<T, Method>& op, int argument) {
        static_assert(std::is_invocable_v<Method, T&, int>, "OnClick: the operation takes no argument");
        onClick.push_back(
            {Ref<Component>(static_cast<Component*>(op.target)),
             [m = op.method, argument](Component& c, float) { std::invoke(m, static_cast<T&>(c), argument); },
             op.name});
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

    // The operation gets the new state when it takes a bool.
    template <class T, class Method>
    void OnValueChanged(const Operation<T, Method>& op) {
        onValueChanged.push_back({Ref<Component>(static_cast<Component*>(op.target)),
                                  [m = op.method](Component& c, float on) {
                                      if constexpr (std::is_invocable_v<Method, T&, bool>)
                                          std::invoke(m, static_cast<T&>(c), on != 0);
                                      else std::invoke(m, static_cast<T&>(c));
                                  },
                                  op.name});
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

    template <class T, class Method>
    void OnValueChanged(const Operation<T, Method>& op) {
        onValueChanged.push_back({Ref<Component>(static_cast<Component*>(op.target)),
                                  [m = op.method](Component& c, float v) { std::invoke(m, static_cast<T&>(c), v); },
                                  op.name});
    }

    std::vector<UiBinding> onValueChanged;
};

// Runs the bindings whose targets are still alive.
void RunBindings(const std::vector<UiBinding>& bindings, float value = 0);

}  // namespace cs

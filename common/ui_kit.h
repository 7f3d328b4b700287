#pragma once
// Small builders for scene UI: the one place that knows the game's look (colours, sizes,
// fonts), so scene builders read as a tree of containers and widgets.
//
// Inside a container (Row, Column, Grid, Stack) a widget's rect is only its minimum size
// (Sized); outside one it is placed by anchors (At, Fill, Strip). Either way a widget grows
// to fit what it holds, so sizes here are minimums, never limits.
#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace cs::ui {

// Rectangles in reference pixels (1280x720), anchored to a point of the parent.
UiRect At(Vec2 anchor, Vec2 offset, Vec2 size, Vec2 pivot = {-1, -1});
// Stretches over the whole parent, inset by `margin` reference pixels.
UiRect Fill(float margin = 0);
// A stretch along the top or bottom edge of the parent, `thickness` reference pixels deep.
UiRect Strip(bool top, float thickness);
// A minimum size, for a widget a container places.
UiRect Sized(Vec2 size);

namespace palette {
// Cards are opaque: one that opens over another hides what is under it.
constexpr Color kPanel = Color::Rgb(16, 20, 30);
// The run's gauges over the road let it show through.
constexpr Color kHud = Color::Rgb(16, 20, 30, 0.72f);
constexpr Color kScrim = Color::Rgb(6, 8, 14, 0.6f);
constexpr Color kAccent = Color::Rgb(255, 176, 32);
constexpr Color kAccentDark = Color::Rgb(200, 110, 10);
constexpr Color kButton = Color::Rgb(40, 48, 66, 0.94f);
constexpr Color kText = Color::Rgb(245, 246, 250);
constexpr Color kMuted = Color::Rgb(170, 178, 196);
constexpr Color kGood = Color::Rgb(70, 200, 110);
constexpr Color kBad = Color::Rgb(230, 70, 60);
}  // namespace palette

// How a button looks: its colour and its label's size.
struct ButtonStyle {
    Color color = palette::kButton;
    float fontSize = 24;
};
// The middle of a parent, as an anchor.
constexpr Vec2 kCenter{0.5f, 0.5f};
// The buttons of a garage screen's bottom bar.
constexpr Vec2 kBarButton{186, 64};

namespace style {
constexpr ButtonStyle kPlain{};
constexpr ButtonStyle kSmall{palette::kButton, 20};
constexpr ButtonStyle kPrimary{palette::kAccentDark, 28};
constexpr ButtonStyle kGo{palette::kGood, 28};
constexpr ButtonStyle kBack{palette::kButton, 28};
}  // namespace style

GameObject& Canvas(Scene& scene, const std::string& name = "Canvas");
GameObject& MakePanel(Scene& scene, const std::string& name, GameObject& parent, UiRect rect,
                      Color color = palette::kPanel);
Text& MakeText(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& text,
               float fontSize = 24, TextAlign align = TextAlign::MiddleCenter, Color color = palette::kText);
// A button with a label stretched over it. The label is named `labelName` when it fills a
// field of that name (the naming rule of docs/scripting.md), else "<name>_label".
Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& label,
                   ButtonStyle look = {}, const std::string& labelName = {});
// The label MakeButton gave the button.
Text& LabelOf(Button& button);
// A button with nothing on it yet (a card its builder fills).
Button& CardButton(Scene& scene, const std::string& name, GameObject& parent, UiRect rect,
                   Color color = palette::kButton);
// A button with an icon in place of a label.
Button& IconButton(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& sprite);
Image& MakeImage(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& sprite,
                 Color color = Color::White());
// An icon of the front end's set ("settings", "back", "sound", "money", "coin", "key",
// "lock", "pause", "camera"), as a sprite image that lets the pointer through.
Image& Icon(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& icon,
            Color color = palette::kText);
// Puts an icon before a button's label ("<button>_icon"), the two centred together in a row
// ("<button>_face"); the label keeps its text and its name, and the button grows to fit.
Image& WithIcon(Scene& scene, Button& button, const std::string& icon, Color color = palette::kText);

// A new object whose container lays out what is put in it (a row of buttons, a column of
// texts). Spacing and padding in reference pixels.
Container& Group(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, LayoutKind kind,
                 float spacing = 0, Insets padding = {});
// Lays out the children of an existing object, in the rectangle of its first widget (a card
// whose panel holds a column).
Container& Arrange(GameObject& object, LayoutKind kind, float spacing = 0, Insets padding = {});

// A button named after its operation ("BuyCar", "SelectMode_2") that runs it.
template <class T, class Method>
Button& OpButton(Scene& scene, GameObject& parent, UiRect rect, const Operation<T, Method>& op,
                 const std::string& label = {}, ButtonStyle look = {}, const std::string& labelName = {}) {
    Button& button = MakeButton(scene, op.name, parent, rect, label, look, labelName);
    button.OnClick(op);
    return button;
}
template <class T, class Method>
Button& OpButton(Scene& scene, GameObject& parent, UiRect rect, const Operation<T, Method>& op, int argument,
                 const std::string& label = {}, ButtonStyle look = {}, const std::string& labelName = {}) {
    Button& button =
        MakeButton(scene, std::string(op.name) + "_" + std::to_string(argument), parent, rect, label, look, labelName);
    button.OnClick(op, argument);
    return button;
}

// The parts of a loading screen, for the fields of the component that shows it.
struct LoadingScreenParts {
    GameObject* panel_background = nullptr;
    GameObject* loading = nullptr;     // its title
    GameObject* slider_obj = nullptr;  // holds the bar
    Slider* slider = nullptr;
    Text* progressText = nullptr;
};
// The loading screen of the garage and the tracks: a dark modal background over everything,
// the title (whose text the caller sets or localises), the bar and its percentage, hidden.
LoadingScreenParts BuildLoadingScreen(Scene& scene, GameObject& canvas);

// Fills the five loading-screen fields of MenuScript or PlayManager.
template <class Owner>
void FillLoadingFields(Owner& owner, const LoadingScreenParts& parts) {
    owner.panel_background = parts.panel_background;
    owner.loading = parts.loading;
    owner.slider_obj = parts.slider_obj;
    owner.slider = parts.slider;
    owner.progressText = parts.progressText;
}

}  // namespace cs::ui

#pragma once
// Small builders for scene UI: the one place that knows the game's look (colours, sizes,
// fonts), so scene builders read as a list of widgets.
#include <string>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace cs::ui {

// Rectangles in reference pixels (1280x720), anchored to a point of the parent.
UiRect At(Vec2 anchor, Vec2 offset, Vec2 size, Vec2 pivot = {-1, -1});
// Stretches over the whole parent, inset by `margin` reference pixels.
UiRect Fill(float margin = 0);

namespace palette {
constexpr Color kPanel = Color::Rgb(16, 20, 30, 0.88f);
constexpr Color kScrim = Color::Rgb(6, 8, 14, 0.6f);
constexpr Color kAccent = Color::Rgb(255, 176, 32);
constexpr Color kAccentDark = Color::Rgb(200, 110, 10);
constexpr Color kButton = Color::Rgb(40, 48, 66, 0.94f);
constexpr Color kText = Color::Rgb(245, 246, 250);
constexpr Color kMuted = Color::Rgb(170, 178, 196);
constexpr Color kGood = Color::Rgb(70, 200, 110);
constexpr Color kBad = Color::Rgb(230, 70, 60);
}  // namespace palette

GameObject& Canvas(Scene& scene, const std::string& name = "Canvas");
GameObject& MakePanel(Scene& scene, const std::string& name, GameObject& parent, UiRect rect,
                      Color color = palette::kPanel);
Text& MakeText(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& text,
               float fontSize = 24, TextAlign align = TextAlign::MiddleCenter, Color color = palette::kText);
// A button with a label child named "<name>_label" (returned through `label` when asked).
Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& label,
                   Color color = palette::kButton, Text** labelOut = nullptr, float fontSize = 24);
Image& MakeImage(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& sprite,
                 Color color = Color::White());

}  // namespace cs::ui

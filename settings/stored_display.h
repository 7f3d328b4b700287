#pragma once
// The display settings the profile holds: the text size ("TextSize", per cent of the normal
// size), the colour-blind-safe palette ("ColorPalette"), vertical sync ("VSync") and the frame
// cap ("FrameCap", pictures a second). A stored value the game does not offer reads as the
// nearest one it does (ties go to the larger), a missing one as the default.
#include <array>

#include "core/display_options.h"

namespace cs {

class Engine;
class ProfileStore;

inline constexpr std::array<int, 4> kTextSizes{90, 100, 115, 130};  // per cent
inline constexpr int kDefaultTextSize = 100;
// The game steps 60 times a second, so 60 draws every step.
inline constexpr std::array<int, 3> kFrameCaps{20, 30, DisplayOptions::kStepsPerSecond};
inline constexpr int kDefaultFrameCap = DisplayOptions::kStepsPerSecond;

int StoredTextSize(const ProfileStore& profile);
int StoredFrameCap(const ProfileStore& profile);
DisplayOptions ReadDisplayOptions(const ProfileStore& profile);
// Sets the engine's display options to the profile's.
void ApplyDisplayOptions(const ProfileStore& profile, Engine& engine);

}  // namespace cs

/*
 * Turns stored display numbers into options the game offers and hands them to the engine as one
 * set. Reading never writes back, so an odd stored value stays in the profile and is mapped again
 * on each read.
 */
#include "settings/stored_display.h"

#include <cstdlib>

#include "common/palette.h"
#include "common/profile_keys.h"
#include "engine/engine.h"
#include "store/profile_store.h"

namespace cs {

namespace {

// The choice nearest to a stored value; of two as near, the larger.
template <size_t N>
int Nearest(const std::array<int, N>& choices, int value) {
    int best = choices[0];
    // The <= lets a later choice win a tie, so the larger one wins only while the lists ascend: 25
    // is 5 away from both 20 and 30, and gives 30.
    for (int choice : choices)
        if (std::abs(static_cast<long>(choice) - value) <= std::abs(static_cast<long>(best) - value)) best = choice;
    return best;
}

}  // namespace

int StoredTextSize(const ProfileStore& profile) {
    return Nearest(kTextSizes, profile.ReadInt(keys::TextSize, kDefaultTextSize));
}

int StoredFrameCap(const ProfileStore& profile) {
    const int stored = profile.ReadInt(keys::FrameCap, kDefaultFrameCap);
    return stored <= 0 ? kDefaultFrameCap : Nearest(kFrameCaps, stored);  // 0 or less: no cap asked for
}

DisplayOptions ReadDisplayOptions(const ProfileStore& profile) {
    DisplayOptions options;
    options.textScale = static_cast<float>(StoredTextSize(profile)) / 100.0f;
    const int palette = profile.ReadInt(keys::ColorPalette, 0);
    // Palettes have no nearest value, so a number other than the colour-blind-safe one falls back
    // to 0.
    options.palette = palette == static_cast<int>(Palette::ColorBlindSafe) ? palette : 0;
    options.vsync = profile.ReadInt(keys::VSync, 1) != 0;
    options.frameCap = StoredFrameCap(profile);
    return options;
}

void ApplyDisplayOptions(const ProfileStore& profile, Engine& engine) {
    engine.display() = ReadDisplayOptions(profile);
}

}  // namespace cs

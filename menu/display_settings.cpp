/*
 * Lets the player choose display options, with the profile as the one place they are kept. A
 * selection or toggle is written there first, and ApplyDisplayOptions then puts the profile's
 * options in force on the engine. Refresh sets the marks and toggles from the same profile.
 */
#include "menu/display_settings.h"

#include <array>

#include "common/palette.h"
#include "common/profile_keys.h"
#include "core/display_options.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "store/profile_store.h"

namespace cs {

namespace {

// With caps of 20, 30 and 60, a value of 30 gives place 1. The -1 for an unlisted value matches no
// mark, so none is lit.
template <size_t N>
int PlaceOf(const std::array<int, N>& choices, int value) {
    for (size_t i = 0; i < N; ++i)
        if (choices[i] == value) return static_cast<int>(i);
    return -1;
}

void ShowMarks(const std::vector<Ref<GameObject>>& marks, int chosen) {
    for (size_t i = 0; i < marks.size(); ++i)
        if (GameObject* mark = marks[i].get()) mark->SetActive(static_cast<int>(i) == chosen);
}

}  // namespace

void DisplaySettings::Start() {
    // Applied at the start, so stored choices take effect without the panel being opened.
    ApplyDisplayOptions(profile(), engine());
    Refresh();
}

void DisplaySettings::ShowDisplay() {
    Refresh();
    if (display_panel) display_panel->SetActive(true);
}

void DisplaySettings::CloseDisplay() {
    if (display_panel) display_panel->SetActive(false);
}

void DisplaySettings::SelectTextSize(int index) {
    if (index < 0 || index >= static_cast<int>(kTextSizes.size())) return;
    // Stores the size itself, not its place, which is why Refresh has to look the place up again.
    profile().WriteInt(keys::TextSize, kTextSizes[static_cast<size_t>(index)]);
    ApplyDisplayOptions(profile(), engine());
    Refresh();
}

void DisplaySettings::SelectFrameCap(int index) {
    if (index < 0 || index >= static_cast<int>(kFrameCaps.size())) return;
    profile().WriteInt(keys::FrameCap, kFrameCaps[static_cast<size_t>(index)]);
    ApplyDisplayOptions(profile(), engine());
    Refresh();
}

void DisplaySettings::UpdatePalette() {
    if (!paletteToggle) return;
    // No Refresh follows, as the toggle already shows the new state.
    profile().WriteInt(keys::ColorPalette,
                       static_cast<int>(paletteToggle->isOn ? Palette::ColorBlindSafe : Palette::Standard));
    ApplyDisplayOptions(profile(), engine());
}

void DisplaySettings::UpdateVsync() {
    if (!vsyncToggle) return;
    profile().WriteInt(keys::VSync, vsyncToggle->isOn ? 1 : 0);
    ApplyDisplayOptions(profile(), engine());
}

// The toggles and marks as the profile holds them. Setting a toggle's value here runs no
// handler: the profile already says so.
void DisplaySettings::Refresh() {
    const DisplayOptions now = ReadDisplayOptions(profile());
    if (paletteToggle) paletteToggle->isOn = now.palette != 0;
    if (vsyncToggle) vsyncToggle->isOn = now.vsync;
    ShowMarks(text_size_marks, PlaceOf(kTextSizes, StoredTextSize(profile())));
    ShowMarks(frame_cap_marks, PlaceOf(kFrameCaps, now.frameCap));
}

}  // namespace cs

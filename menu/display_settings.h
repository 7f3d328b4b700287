#pragma once
// DisplaySettings: the settings' display panel. The text size (90%, 100%, 115% or 130% of the
// normal size, every text of the menus and the HUD), the colour-blind-safe palette for the
// gates, flags and combo HUD (common/palette.h), vertical sync and a frame cap (20, 30 or 60
// pictures a second; the game steps 60 times a second, so 60 draws every step). Each applies
// at once and lives in the profile ("TextSize", "ColorPalette", "VSync", "FrameCap"), so it
// holds over a restart; a stored value the game does not offer reads as the nearest one it
// does (ties go to the larger), a missing one as the default.
#include <array>
#include <vector>

#include "core/display_options.h"
#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class Toggle;

class Engine;
class ProfileStore;

class DisplaySettings : public Component {
    CS_COMPONENT(DisplaySettings)
public:
    static constexpr std::array<int, 4> kTextSizes{90, 100, 115, 130};  // per cent
    static constexpr int kDefaultTextSize = 100;
    static constexpr std::array<int, 3> kFrameCaps{20, 30, DisplayOptions::kStepsPerSecond};
    static constexpr int kDefaultFrameCap = DisplayOptions::kStepsPerSecond;

    Ref<GameObject> display_panel;
    std::vector<Ref<GameObject>> text_size_marks;  // the chosen size's mark, by kTextSizes' place
    Ref<Toggle> paletteToggle, vsyncToggle;
    std::vector<Ref<GameObject>> frame_cap_marks;  // by kFrameCaps' place
    CS_FIELDS(display_panel, text_size_marks, paletteToggle, vsyncToggle, frame_cap_marks)

    // The profile's settings, each read back to a choice the game offers.
    static int StoredTextSize(const ProfileStore& profile);
    static int StoredFrameCap(const ProfileStore& profile);
    static DisplayOptions Read(const ProfileStore& profile);
    // Sets the engine's display options to the profile's (at start, and after every change).
    static void Apply(const ProfileStore& profile, Engine& engine);

    void Start() override;

    void ShowDisplay();
    void CloseDisplay();
    // By place in kTextSizes / kFrameCaps; a place outside the table does nothing.
    void SelectTextSize(int index);
    void SelectFrameCap(int index);
    void UpdatePalette();
    void UpdateVsync();

private:
    void Refresh();
};

}  // namespace cs

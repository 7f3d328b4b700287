#pragma once
// DisplaySettings: the settings' display panel. The text size (90%, 100%, 115% or 130% of the
// normal size, every text of the menus and the HUD), the colour-blind-safe palette for the
// gates, flags and combo HUD (common/palette.h), vertical sync and a frame cap (20, 30 or 60
// pictures a second; the game steps 60 times a second, so 60 draws every step). Each applies
// at once and lives in the profile ("TextSize", "ColorPalette", "VSync", "FrameCap"), so it
// holds over a restart; how it is read back and applied is settings/stored_display.h.
#include <vector>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"
#include "settings/stored_display.h"

namespace cs {

class Toggle;

class DisplaySettings : public Component {
    CS_COMPONENT(DisplaySettings)
public:
    // The choices the panel offers, as the stored settings read them.
    static constexpr auto kTextSizes = cs::kTextSizes;
    static constexpr auto kFrameCaps = cs::kFrameCaps;

    Ref<GameObject> display_panel;
    std::vector<Ref<GameObject>> text_size_marks;  // the chosen size's mark, by kTextSizes' place
    Ref<Toggle> paletteToggle, vsyncToggle;
    std::vector<Ref<GameObject>> frame_cap_marks;  // by kFrameCaps' place
    CS_FIELDS(display_panel, text_size_marks, paletteToggle, vsyncToggle, frame_cap_marks)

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

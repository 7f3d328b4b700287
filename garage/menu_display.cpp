// The settings' display panel (menu/display_settings.h): a "Display" button on the general
// page opens it over the settings. It holds the text size, the colour-blind-safe palette with
// a strip that shows the palette's colours as a track and the HUD use them, vertical sync and
// the frame cap.
#include <string>

#include "common/palette_tint.h"
#include "engine/back_key.h"
#include "garage/menu_build.h"
#include "menu/display_settings.h"

namespace cs {

namespace {

using ui::At;
using ui::Sized;
namespace style = ui::style;

constexpr float kLineWidth = 620, kNameWidth = 290;

GameObject& DisplayLine(MenuBuild& b, GameObject& box, const std::string& name, LanguageTexts title) {
    GameObject& line =
        ui::Group(b.scene, "display_row_" + name, box, Sized({kLineWidth, 50}), LayoutKind::Row, 10).gameObject();
    b.Localized("display_name_" + name, line, Sized({kNameWidth, 50}), std::move(title), 24, TextAlign::MiddleLeft);
    return line;
}

// A row of choice buttons, each with the mark that shows it is the one chosen.
template <class Method, size_t N>
void Choices(MenuBuild& b, GameObject& line, const Operation<DisplaySettings, Method>& op,
             const std::array<int, N>& values, const char* suffix, const char* markStem,
             std::vector<Ref<GameObject>>& marks) {
    for (size_t i = 0; i < N; ++i) {
        Button& button = ui::OpButton(b.scene, line, Sized({78, 50}), op, static_cast<int>(i),
                                      std::to_string(values[i]) + suffix, style::kPlain);
        GameObject& mark = ui::MakePanel(b.scene, std::string(markStem) + "_" + std::to_string(i), button.gameObject(),
                                         At({0.5f, 1}, {0, 3}, {54, 5}, {0.5f, 0}), ui::palette::kAccent);
        mark.Get<Panel>()->raycastTarget = false;
        mark.SetActive(false);
        marks.emplace_back(mark);
    }
}

Toggle& MakeToggle(MenuBuild& b, GameObject& line, const char* name) {
    auto& toggle = b.scene.CreateObject(name, line).Add<Toggle>();
    toggle.rect = Sized({90, 48});
    toggle.isOn = false;
    return toggle;
}

// What the palette colours, side by side: the four flags with their signs, a gate still open
// and a closed one, and the combo's three states as the HUD writes them.
void BuildPalettePreview(MenuBuild& b, GameObject& box) {
    GameObject& strip = ui::MakePanel(b.scene, "palette_preview", box, Sized({kLineWidth, 64}),
                                      Color::Rgb(70, 84, 70, 0.9f));  // a grassy verge behind them
    ui::Arrange(strip, LayoutKind::Row, 10, Insets::Sides(12, 8)).along = LayoutAlign::Center;
    struct Swatch {
        const char* name;
        PaletteRole role;
        const char* sign;  // the shape cue drawn on it, or a HUD text when `text` is set
        bool text;
    };
    const Swatch swatches[] = {
        {"preview_flag_bonus", PaletteRole::FlagBonus, "+", false},
        {"preview_flag_penalty", PaletteRole::FlagPenalty, "\u2212", false},
        {"preview_flag_checkpoint", PaletteRole::FlagCheckpoint, "", false},
        {"preview_flag_point", PaletteRole::FlagPoint, "", false},
        {"preview_gate_open", PaletteRole::GateOpen, "", false},
        {"preview_gate_closed", PaletteRole::GateClosed, "", false},
        {"preview_combo_building", PaletteRole::ComboBuilding, "x3!", true},
        {"preview_combo_banked", PaletteRole::ComboBanked, "+720", true},
        {"preview_combo_lost", PaletteRole::ComboLost, "\u2212240", true},
    };
    for (const Swatch& s : swatches) {
        GameObject* tinted = nullptr;
        if (s.text) {
            Text& text = ui::MakeText(b.scene, s.name, strip, Sized({70, 44}), s.sign, 26);
            text.wrap = false;
            text.font = Font{"DejaVuSans-Bold"};
            if (s.role == PaletteRole::ComboBuilding) {  // the rung pop, in each language's sign
                LanguageTexts rung = texts::Pair("drift.rung");
                for (std::string& line : rung) line = texts::Fill(line, {{"multiplier", "3"}});
                b.Localize(text, rung);
            }
            tinted = &text.gameObject();
        } else {
            GameObject& swatch = ui::MakePanel(b.scene, s.name, strip, Sized({36, 44}), RoleColor(s.role, 0));
            swatch.Get<Panel>()->cornerRadius = 3;
            swatch.Get<Panel>()->raycastTarget = false;
            if (*s.sign)
                ui::MakeText(b.scene, std::string(s.name) + "_sign", swatch, ui::Fill(), s.sign, 30).wrap = false;
            tinted = &swatch;
        }
        tinted->Add<PaletteTint>().role = s.role;
    }
}

}  // namespace

void BuildDisplaySettings(MenuBuild& b, GameObject& page) {
    auto& settings = b.scene.CreateObject("DisplaySettings", *b.canvas).Add<DisplaySettings>();
    b.LocalizedButton(page, Sized({200, 48}), CS_OP(settings, ShowDisplay), texts::Pair("display.title"),
                      style::kPlain);

    GameObject& scrim = ui::MakePanel(b.scene, "display_panel", *b.canvas, ui::Fill(), ui::palette::kScrim);
    scrim.Get<Panel>()->modal = true;
    // Opaque: the settings' tabs and pages behind it would read through.
    GameObject& box =
        ui::MakePanel(b.scene, "display_box", scrim, At({0.5f, 0.5f}, {0, 0}, {680, 0}), Color::Rgb(16, 20, 30));
    ui::Arrange(box, LayoutKind::Column, 12, Insets::All(24)).across = LayoutAlign::Fill;
    b.Localized("display_title", box, Sized({kLineWidth, 44}), texts::Pair("display.title"), 34);

    GameObject& size = DisplayLine(b, box, "text_size", texts::Pair("display.text_size"));
    Choices(b, size, CS_OP(settings, SelectTextSize), DisplaySettings::kTextSizes, "%", "text_size_mark",
            settings.text_size_marks);

    GameObject& colors = DisplayLine(b, box, "palette", texts::Pair("display.palette"));
    Toggle& palette = MakeToggle(b, colors, "paletteToggle");
    palette.OnValueChanged(CS_OP(settings, UpdatePalette));
    settings.paletteToggle = palette;
    BuildPalettePreview(b, box);

    GameObject& sync = DisplayLine(b, box, "vsync", texts::Pair("display.vsync"));
    Toggle& vsync = MakeToggle(b, sync, "vsyncToggle");
    vsync.isOn = true;
    vsync.OnValueChanged(CS_OP(settings, UpdateVsync));
    settings.vsyncToggle = vsync;

    GameObject& cap = DisplayLine(b, box, "frame_cap", texts::Pair("display.frame_cap"));
    Choices(b, cap, CS_OP(settings, SelectFrameCap), DisplaySettings::kFrameCaps, "", "frame_cap_mark",
            settings.frame_cap_marks);

    Container& exits = ui::Group(b.scene, "display_exits", box, Sized({}), LayoutKind::Row);
    exits.along = LayoutAlign::Center;
    b.LocalizedButton(exits.gameObject(), Sized({220, 56}), CS_OP(settings, CloseDisplay), texts::Pair("common.close"),
                      style::kPrimary);
    settings.display_panel = scrim;
    scrim.Add<PanelBack>().Calls(CS_OP(settings, CloseDisplay));
    scrim.SetActive(false);
}

}  // namespace cs

// The settings' controls panel (menu/controls_settings.h): a "Controls" button on the
// general page opens it over the settings.
#include "engine/back_key.h"
#include "garage/menu_build.h"
#include "menu/controls_settings.h"

namespace cs {

namespace {
using ui::At;
using ui::Sized;
namespace style = ui::style;
}  // namespace

// The controller sits on an object of its own directly under the canvas, beside the panel rather
// than inside it, so hiding the panel leaves the controller's object active. The buttons, the
// toggle and the back handling all call operations on it, and it is handed references to the
// objects it has to change.
void BuildControlsSettings(MenuBuild& b, GameObject& page) {
    auto& settings = b.scene.CreateObject("ControlsSettings", *b.canvas).Add<ControlsSettings>();
    b.LocalizedButton(page, Sized({200, 48}), CS_OP(settings, ShowControls), texts::Pair("common.controls"),
                      style::kPlain);

    GameObject& scrim = ui::MakePanel(b.scene, "controls_panel", *b.canvas, ui::Fill(), ui::palette::kScrim);
    scrim.Get<Panel>()->modal = true;
    GameObject& box = ui::MakePanel(b.scene, "controls_box", scrim, At({0.5f, 0.5f}, {0, 0}, {620, 0}));
    ui::Arrange(box, LayoutKind::Column, 10, Insets::All(20));
    b.Localized("controls_title", box, Sized({540, 48}), texts::Pair("common.controls"), 34);
    // Two rows to a line: seven under each other would not fit a phone's height.
    Container& lines = ui::Group(b.scene, "controls_rows", box, Sized({}), LayoutKind::Grid, 16);
    // Seven cells go in: five keys, the track map and the pad row, so the last of the four lines
    // holds one. Inside a cell, the name, gap and key add up as 200 + 16 + 214 = 430.
    lines.columns = 2;
    GameObject& grid = lines.gameObject();
    struct Row {
        LanguageTexts name;
        const char* label;  // the field its key's text fills
        Ref<Text> ControlsSettings::*field;
    };
    // The order matters: a row's position is the number passed to Listen, from 0 for the throttle
    // to 4 for the handbrake. Moving a row here changes which number its button sends.
    const Row rows[] = {{texts::Pair("controls.throttle"), "throttle_key_txt", &ControlsSettings::throttle_key_txt},
                        {texts::Pair("controls.brake"), "brake_key_txt", &ControlsSettings::brake_key_txt},
                        {texts::Pair("controls.steer_left"), "left_key_txt", &ControlsSettings::left_key_txt},
                        {texts::Pair("controls.steer_right"), "right_key_txt", &ControlsSettings::right_key_txt},
                        {texts::Pair("common.handbrake"), "handbrake_key_txt", &ControlsSettings::handbrake_key_txt}};
    int action = 0;
    for (const Row& row : rows) {
        GameObject& line = ui::Group(b.scene, std::string("controls_row_") + std::to_string(action), grid,
                                     Sized({430, 50}), LayoutKind::Row, 16)
                               .gameObject();
        b.Localized(std::string("controls_name_") + std::to_string(action), line, Sized({200, 50}), row.name, 24,
                    TextAlign::MiddleLeft);
        // The button starts with an empty label, and that label takes the field's name instead of
        // the operation's.
        Button& key = ui::OpButton(b.scene, line, Sized({214, 50}), CS_OP(settings, Listen), action, "", style::kPlain,
                                   row.label);
        // The member pointer lets one loop fill a different field on each pass.
        settings.*(row.field) = ui::LabelOf(key);
        ++action;
    }
    GameObject& mapLine =
        ui::Group(b.scene, "controls_row_map", grid, Sized({430, 50}), LayoutKind::Row, 16).gameObject();
    b.Localized("controls_name_map", mapLine, Sized({200, 50}), texts::Pair("controls.track_map"), 24,
                TextAlign::MiddleLeft);
    auto& toggle = b.scene.CreateObject("minimapToggle", mapLine).Add<Toggle>();
    toggle.rect = Sized({90, 48});
    // Set before the handler is attached, so building the row cannot call UpdateMinimap.
    toggle.isOn = true;
    toggle.OnValueChanged(CS_OP(settings, UpdateMinimap));
    settings.minimapToggle = toggle;
    BuildPadSettings(b, grid);

    GameObject& exits = ui::Group(b.scene, "controls_exits", box, Sized({540, 60}), LayoutKind::Row, 20).gameObject();
    b.LocalizedButton(exits, Sized({220, 56}), CS_OP(settings, ResetKeys), texts::Pair("controls.reset"), style::kBack);
    b.LocalizedButton(exits, Sized({220, 56}), CS_OP(settings, CloseControls), texts::Pair("common.close"),
                      style::kPrimary);
    // The controller gets the scrim, not the box: the box is its child, so both appear and
    // disappear together.
    settings.controls_panel = scrim;
    scrim.Add<PanelBack>().Calls(CS_OP(settings, CloseControls));
    scrim.SetActive(false);
}

}  // namespace cs

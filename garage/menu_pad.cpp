// The settings' pad panel (menu/pad_settings.h): a "Gamepad" row of the controls panel opens
// it over the controls.
#include "engine/back_key.h"
#include "garage/menu_build.h"
#include "menu/pad_settings.h"

namespace cs {

namespace {
using ui::At;
using ui::Sized;
namespace style = ui::style;

// Two rows to a line: eight under each other would not fit a phone's height.
constexpr Vec2 kRow{430, 46};
// The name, the row's gap of 16 and the value fill kRow exactly: 200 + 16 + 214 = 430. Change one
// width and the others have to follow.
constexpr Vec2 kName{200, 46};
constexpr Vec2 kValue{214, 46};

// Returns the row with only its name in it; the caller adds the control as the second child, which
// places it to the right of the name.
GameObject& PadLine(MenuBuild& b, GameObject& box, const std::string& name, LanguageTexts text) {
    GameObject& line = ui::Group(b.scene, "pad_row_" + name, box, Sized(kRow), LayoutKind::Row, 16).gameObject();
    b.Localized("pad_name_" + name, line, Sized(kName), std::move(text), 22, TextAlign::MiddleLeft);
    return line;
}

// A button row per action, in the order a driver thinks of them; the argument is the PadAction.
void BuildButtonRows(MenuBuild& b, PadSettings& settings, GameObject& box, std::initializer_list<PadAction> actions) {
    struct Row {
        LanguageTexts name;
        const char* label;  // the field its button's text fills
        Ref<Text> PadSettings::*field;
    };
    // Indexed by the PadAction's number, so the rows must stand in the enum's order, whatever
    // order the caller lists its actions in. A row left out would still compile, but the last
    // entry would then hold a null label and a null field pointer.
    const Row rows[kPadActions] = {
        {texts::Pair("pad.throttle_button"), "pad_throttle_txt", &PadSettings::pad_throttle_txt},
        {texts::Pair("pad.brake_button"), "pad_brake_txt", &PadSettings::pad_brake_txt},
        {texts::Pair("common.handbrake"), "pad_handbrake_txt", &PadSettings::pad_handbrake_txt},
        {texts::Pair("pad.nitrous"), "pad_nitrous_txt", &PadSettings::pad_nitrous_txt},
        {texts::Pair("pad.pause"), "pad_pause_txt", &PadSettings::pad_pause_txt},
    };
    for (PadAction action : actions) {
        // One number does three jobs: it picks the table row, ends the object's name and is the
        // argument ListenPad receives. The names stay distinct because the two calls below list
        // different actions.
        const int i = static_cast<int>(action);
        const Row& row = rows[i];
        GameObject& line = PadLine(b, box, std::to_string(i), row.name);
        Button& button =
            ui::OpButton(b.scene, line, Sized(kValue), CS_OP(settings, ListenPad), i, "", style::kPlain, row.label);
        settings.*(row.field) = ui::LabelOf(button);
    }
}

// "-  15%  +": the value between its two steps.
template <class Down, class Up>
Text& Stepper(MenuBuild& b, GameObject& line, const std::string& field, const Down& down, const Up& up) {
    // The two buttons, the value and the two gaps fill the value column: 60 + 8 + 78 + 8 + 60 =
    // 214.
    GameObject& stepper = ui::Group(b.scene, field + "_stepper", line, Sized(kValue), LayoutKind::Row, 8).gameObject();
    ui::OpButton(b.scene, stepper, Sized({60, 46}), down, "-");
    // Created between the two buttons because the row lays its children out in the order they are
    // made. It starts empty and is returned so that the caller can store it in the controller's
    // field.
    Text& value = ui::MakeText(b.scene, field, stepper, Sized({78, 46}), "", 22);
    ui::OpButton(b.scene, stepper, Sized({60, 46}), up, "+");
    return value;
}

}  // namespace

// Works on two parents: the opening row goes into the grid the controls panel passes in, while the
// pad panel hangs on the canvas, as a sibling of the controls panel made after it.
void BuildPadSettings(MenuBuild& b, GameObject& controlsRows) {
    auto& settings = b.scene.CreateObject("PadSettings", *b.canvas).Add<PadSettings>();
    // Uses the sizes of the controls panel's rows, 50 high, not kRow's 46, because it lines up
    // with those rows.
    GameObject& opener =
        ui::Group(b.scene, "controls_row_pad", controlsRows, Sized({430, 50}), LayoutKind::Row, 16).gameObject();
    b.Localized("controls_name_pad", opener, Sized({200, 50}), texts::Pair("pad.title"), 24, TextAlign::MiddleLeft);
    b.LocalizedButton(opener, Sized({214, 50}), CS_OP(settings, ShowPad), texts::Pair("pad.set_up"), style::kPlain);

    GameObject& scrim = ui::MakePanel(b.scene, "pad_panel", *b.canvas, ui::Fill(), ui::palette::kScrim);
    scrim.Get<Panel>()->modal = true;
    GameObject& box = ui::MakePanel(b.scene, "pad_box", scrim, At({0.5f, 0.5f}, {0, 0}, {640, 0}));
    ui::Arrange(box, LayoutKind::Column, 8, Insets::All(20));
    b.Localized("pad_title", box, Sized({560, 44}), texts::Pair("pad.title"), 32);
    Container& rows = ui::Group(b.scene, "pad_rows", box, Sized({}), LayoutKind::Grid, 8);
    rows.columns = 2;
    GameObject& grid = rows.gameObject();

    // The order of these calls is the order on screen, two to a line: handbrake and nitrous, pause
    // and the throttle toggle, throttle and brake, dead zone and sensitivity. The actions are
    // split over two calls so that the toggle comes just before the two buttons it concerns.
    BuildButtonRows(b, settings, grid, {PadAction::Handbrake, PadAction::Nitrous, PadAction::Pause});
    GameObject& triggers = PadLine(b, grid, "buttons", texts::Pair("pad.throttle_on_buttons"));
    auto& toggle = b.scene.CreateObject("throttleButtonsToggle", triggers).Add<Toggle>();
    toggle.rect = Sized({90, 46});
    toggle.OnValueChanged(CS_OP(settings, UpdateThrottleButtons));
    settings.throttleButtonsToggle = toggle;
    BuildButtonRows(b, settings, grid, {PadAction::Throttle, PadAction::Brake});

    GameObject& dead = PadLine(b, grid, "dead_zone", texts::Pair("pad.dead_zone"));
    settings.dead_zone_txt =
        Stepper(b, dead, "dead_zone_txt", CS_OP(settings, DeadZoneDown), CS_OP(settings, DeadZoneUp));
    GameObject& sensitivity = PadLine(b, grid, "sensitivity", texts::Pair("pad.sensitivity"));
    settings.sensitivity_txt =
        Stepper(b, sensitivity, "sensitivity_txt", CS_OP(settings, SensitivityDown), CS_OP(settings, SensitivityUp));

    GameObject& exits = ui::Group(b.scene, "pad_exits", box, Sized({560, 56}), LayoutKind::Row, 20).gameObject();
    b.LocalizedButton(exits, Sized({220, 56}), CS_OP(settings, ResetPad), texts::Pair("pad.reset"), style::kBack);
    b.LocalizedButton(exits, Sized({220, 56}), CS_OP(settings, ClosePad), texts::Pair("common.close"), style::kPrimary);
    settings.pad_panel = scrim;
    // The back handling and the Close button call the same operation, so both ways out take one
    // path.
    scrim.Add<PanelBack>().Calls(CS_OP(settings, ClosePad));
    // Hidden only once everything is built and handed over; the panel stays closed until ShowPad
    // is called.
    scrim.SetActive(false);
}

}  // namespace cs

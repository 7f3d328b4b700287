/*
 * Builds the canvas of a race and wires it to the components that run it. BuildRaceHud calls one
 * builder per part; each creates its objects and stores references to them in fields of the play
 * manager, pause menu, language component or a component it adds itself. The order matters twice
 * over: later parts draw over earlier ones, and some builders use what an earlier one stored.
 * BindDrivingControls is a separate step that finds the finished controls by name and gives them
 * to a car's input.
 */
#include "track/race_hud.h"

#include "common/palette_tint.h"
#include "common/profile_keys.h"
#include "common/ui_kit.h"
#include "engine/engine.h"
#include "localization/language_game_track.h"
#include "localization/localized_text.h"
#include "localization/texts.h"
#include "menu/setting_panel.h"
#include "race/controls.h"
#include "race/drift_feedback.h"
#include "race/pause_menu.h"
#include "race/play_manager.h"
#include "race/run_summary.h"
#include "race/speed_lines.h"
#include "race/speedometer.h"
#include "race/start_count.h"
#include "race/time_slow.h"
#include "race/timer.h"
#include "race/wrong_way.h"
#include "store/profile_store.h"
#include "vehicle/chase_camera.h"
#include "vehicle/driving_input.h"

namespace cs {

namespace {

using ui::At;
using ui::Fill;
namespace palette = ui::palette;

// The HUD's texts, by their ids in data/texts/.
void FillTexts(LanguageGameTrack& lang, PlayManager& manager) {
    lang.font_text = {Font{"DejaVuSans-Bold"}, Font{"DejaVuSans-Bold"}};  // one weight in both languages
    lang.kmh_str = texts::Pair("common.kmh");
    lang.time_str = texts::Pair("common.time");
    lang.resume_str = texts::Pair("hud.continue");
    lang.restart_str = texts::Pair("hud.restart");
    lang.options_str = texts::Pair("common.controls");
    lang.menu_str = texts::Pair("common.to_garage");
    lang.finish_title_str = texts::Pair("hud.finish");
    lang.restart_btn_str = texts::Pair("hud.retry");
    lang.accept_btn_str = texts::Pair("hud.collect");
    lang.menu_btn_str = texts::Pair("common.to_garage");
    lang.back_str = texts::Pair("common.back");
    lang.control_str = texts::Pair("hud.steering_controls");
    // These two pairs go to the play manager, not to the language component.
    manager.point_drift = texts::Pair("hud.drift_points");
    manager.earned_cash = texts::Pair("hud.earned");
}

// What the builders share. It holds references only and lives on BuildRaceHud's stack, so a
// builder may use it during the call but must not keep it in a callback.
struct Hud {
    Scene& scene;
    GameObject& canvas;
    const RaceHudTargets& t;
};

// Pops around the combo panel and the slide gauge under it (DriftFeedback animates them).
// The rung pop and the gauge hang on the combo panel, so they leave with it.
void BuildDriftFeedback(Hud& h, GameObject& combo) {
    // The component sits on an object of its own under the canvas, not on the combo panel, which
    // BuildScore switches off.
    auto& feedback = h.scene.CreateObject("DriftFeedback", h.canvas).Add<DriftFeedback>();
    feedback.rung_pop = ui::MakeText(h.scene, "rung_pop", combo, At({1, 0.5f}, {14, 0}, {160, 64}, {0, 0.5f}), "", 46,
                                     TextAlign::MiddleLeft, palette::kAccent);
    // This pop and the next hang on the canvas, so they can still show once the combo panel is
    // hidden. The panel and gauge reach down to 70 + 104 + 6 + 40 = 220, and combo_lost_pop starts
    // at 232, just below them.
    feedback.banked_pop = ui::MakeText(h.scene, "banked_pop", h.canvas, At({0.5f, 0}, {0, 100}, {320, 64}), "", 46,
                                       TextAlign::MiddleCenter, palette::kGood);
    feedback.combo_lost_pop = ui::MakeText(h.scene, "combo_lost_pop", h.canvas, At({0.5f, 0}, {0, 232}, {520, 50}), "",
                                           34, TextAlign::MiddleCenter, palette::kBad);
    GameObject& gauge = ui::MakePanel(h.scene, "drift_gauge", combo, At({0.5f, 1}, {0, 6}, {340, 40}, {0.5f, 0}),
                                      Color::Rgb(16, 20, 30, 0.55f));
    // The bar fits between the two figures of the 340 wide gauge: the angle text ends at 10 + 64 =
    // 74, the bar runs from 78 to 228, and the speed text starts at 340 - 10 - 100 = 230. Widening
    // one of them means moving the others.
    ui::MakeImage(h.scene, "angle_track", gauge, At({0, 0.5f}, {78, 0}, {150, 10}, {0, 0.5f}), "",
                  Color::Rgb(60, 68, 86, 0.9f));
    // Has the same place and size as angle_track, so the filled part covers the track exactly; it
    // starts empty.
    Image& fill =
        ui::MakeImage(h.scene, "angle_fill", gauge, At({0, 0.5f}, {78, 0}, {150, 10}, {0, 0.5f}), "", palette::kAccent);
    fill.fillAmount = 0;
    fill.gameObject().Add<PaletteTint>().role = PaletteRole::ComboBuilding;
    feedback.angle_fill = fill;
    // The gauge's figures keep their places beside the bar: a large text size shrinks them
    // to fit rather than wrapping them.
    Text& angle = ui::MakeText(h.scene, "angle_text", gauge, At({0, 0.5f}, {10, 0}, {64, 34}, {0, 0.5f}), "", 24,
                               TextAlign::MiddleLeft);
    Text& speed = ui::MakeText(h.scene, "gauge_speed_text", gauge, At({1, 0.5f}, {-10, 0}, {100, 34}, {1, 0.5f}), "",
                               22, TextAlign::MiddleRight, palette::kMuted);
    for (Text* t : {&angle, &speed}) {
        t->wrap = false;
        t->fit = TextFit::Shrink;
    }
    feedback.angle_text = angle;
    feedback.gauge_speed_text = speed;
    feedback.drift_gauge = gauge;
}

void BuildScore(Hud& h) {
    PlayManager& m = *h.t.manager;
    m.total_text_score = ui::MakeText(h.scene, "total_text_score", h.canvas, At({0, 0}, {24, 18}, {460, 44}),
                                      "Drift Points:   0", 30, TextAlign::MiddleLeft);
    // The size is that of the two figures plus the insets of their column: 320 + 2 * 10 = 340 wide
    // and 60 + 36 + 2 * 4 = 104 high. Change them together.
    GameObject& combo = ui::MakePanel(h.scene, "drift_point_panel", h.canvas, At({0.5f, 0}, {0, 70}, {340, 104}),
                                      Color::Rgb(16, 20, 30, 0.55f));
    // The combo and its multiplier one under the other; a long combo or a large text size
    // widens and heightens the panel.
    Container& figures =
        ui::Group(h.scene, "combo_figures", combo, ui::Fill(), LayoutKind::Column, 0, Insets::Sides(10, 4));
    figures.along = LayoutAlign::Center;
    Text& live = ui::MakeText(h.scene, "drift_tex", figures.gameObject(), ui::Sized({320, 60}), "+ 0", 50,
                              TextAlign::MiddleCenter, palette::kAccent);
    live.wrap = false;
    live.gameObject().Add<PaletteTint>().role = PaletteRole::ComboBuilding;
    m.drift_tex = live;
    m.Mult = ui::MakeText(h.scene, "Mult", figures.gameObject(), ui::Sized({320, 36}), "", 32);
    m.Mult->wrap = false;
    m.drift_point_panel = combo;
    BuildDriftFeedback(h, combo);
    // Hides the figures, the rung pop and the gauge with it, as they are all children of the
    // panel.
    combo.SetActive(false);
}

// Fills fields of three components: the label goes to the language component, the digits to the
// timer and the box to the play manager.
void BuildCountdown(Hud& h, Timer& timer) {
    PlayManager& m = *h.t.manager;
    GameObject& box = ui::MakePanel(h.scene, "timer_g", h.canvas, At({1, 0}, {-24, 18}, {210, 70}), palette::kHud);
    h.t.language->time_txt = ui::MakeText(h.scene, "time_txt", box, At({0, 0.5f}, {12, 0}, {80, 40}), "", 20,
                                          TextAlign::MiddleLeft, palette::kMuted);
    timer._text =
        ui::MakeText(h.scene, "_text", box, At({1, 0.5f}, {-12, 0}, {110, 56}), "", 38, TextAlign::MiddleRight);
    m.timer_g = box;
    box.SetActive(false);  // the timed mode shows it
}

void BuildSpeedometer(Hud& h) {
    // A column, so a large text size grows the box upwards instead of stacking the figures.
    GameObject& box =
        ui::MakePanel(h.scene, "speedometer", h.canvas, At({0.5f, 1}, {0, -18}, {190, 86}), palette::kHud);
    // The column places its children, so they are given only a size. Their heights and the insets,
    // 54 + 26 + 2 * 2 = 84, fit the 86 of the box at the normal text size.
    ui::Arrange(box, LayoutKind::Column, 0, Insets::Sides(5, 2)).along = LayoutAlign::Center;
    auto& speedometer = box.Add<Speedometer>();
    speedometer.man = *h.t.manager;
    speedometer.speed_text = ui::MakeText(h.scene, "speed_text", box, ui::Sized({180, 54}), "0", 48);
    h.t.language->kmh_txt =
        ui::MakeText(h.scene, "kmh_txt", box, ui::Sized({180, 26}), "", 20, TextAlign::MiddleCenter, palette::kMuted);
}

// Streaks past the screen's edges at speed, built first so the rest of the HUD draws over them.
void BuildSpeedLines(Hud& h) {
    auto& lines = h.scene.CreateObject("SpeedLines", h.canvas).Add<SpeedLines>();
    lines.man = *h.t.manager;
    for (int i = 0; i < 10; ++i) {
        // Starts with alpha 0, so a streak is invisible until its colour is changed.
        Image& streak = ui::MakeImage(h.scene, "speed_lines_" + std::to_string(i), h.canvas,
                                      At({0, 0.5f}, {0, 0}, {140, 3}), "", Color::Rgb(235, 242, 255, 0));
        // The streaks lie across the screen's edges and must not catch presses meant for the
        // buttons.
        streak.raycastTarget = false;
        lines.speed_lines.push_back(streak);
    }
}

// The start's "3, 2, 1, Go!" in the middle of the screen and the wrong-way sign under the
// combo's pops.
void BuildRunCues(Hud& h) {
    auto& count = h.scene.CreateObject("StartCount", h.canvas).Add<StartCount>();
    count.man = *h.t.manager;
    Text& beat = ui::MakeText(h.scene, "start_count_text", h.canvas, At({0.5f, 0.5f}, {0, -110}, {460, 150}), "", 120,
                              TextAlign::MiddleCenter);
    beat.wrap = false;
    count.start_count_text = beat;
    auto& wrongWay = h.scene.CreateObject("WrongWay", h.canvas).Add<WrongWay>();
    wrongWay.man = *h.t.manager;
    GameObject& sign = ui::MakePanel(h.scene, "wrong_way_sign", h.canvas, At({0.5f, 0.5f}, {0, -75}, {540, 72}),
                                     Color::Rgb(170, 30, 24, 0.82f));
    Text& label = ui::MakeText(h.scene, "wrong_way_text", sign, Fill(8), "", 44);
    label.wrap = false;
    label.fit = TextFit::Shrink;
    // The label carries its own pair of texts, since FillTexts sets none for it on the language
    // component.
    label.gameObject().Add<LocalizedText>().texts = texts::Pair("hud.wrong_way");
    wrongWay.wrong_way_sign = sign;
    sign.SetActive(false);
}

GameObject& BuildPausePanel(Hud& h) {
    PauseMenu& pause = *h.t.pause;
    LanguageGameTrack& lang = *h.t.language;
    GameObject& scrim = ui::MakePanel(h.scene, "pause_panel", h.canvas, Fill(), palette::kScrim);
    // The scrim fills the canvas and is modal, so presses do not get through to the controls
    // behind the menu.
    scrim.Get<Panel>()->modal = true;
    // A height of 0 leaves it to the column to make the box as high as its buttons need.
    GameObject& box = ui::MakePanel(h.scene, "pause_box", scrim, At({0.5f, 0.5f}, {0, 0}, {420, 0}));
    ui::Arrange(box, LayoutKind::Column, 16, Insets::All(40)).across = LayoutAlign::Fill;
    struct Entry {
        Operation<PauseMenu, void (PauseMenu::*)()> op;
        const char* label;  // the field its label fills
        Ref<Text> LanguageGameTrack::*field;
    } entries[] = {{CS_OP(pause, Continue), "resume_txt", &LanguageGameTrack::resume_txt},
                   {CS_OP(pause, Restart), "restart_txt", &LanguageGameTrack::restart_txt},
                   {CS_OP(pause, LevelMenu), "menu_txt", &LanguageGameTrack::menu_txt},
                   {CS_OP(pause, OptionsPanel), "options_txt", &LanguageGameTrack::options_txt}};
    for (const auto& e : entries) {
        // The member pointer tells the rows apart: only the resume button gets the primary look.
        const ui::ButtonStyle look = e.field == &LanguageGameTrack::resume_txt ? ui::style::kPrimary : ui::style::kBack;
        // Stores the button's label in the language component through the row's member pointer. A
        // new entry therefore needs a Ref<Text> field there, and the order of the rows is the
        // order in the column.
        lang.*(e.field) = ui::LabelOf(ui::OpButton(h.scene, box, ui::Sized({340, 64}), e.op, "", look, e.label));
    }
    pause.pause_panel = scrim;
    pause.pause_box = box;
    scrim.SetActive(false);
    return scrim;
}

// The control-scheme panel: arrow buttons, the steering wheel, or the tilt.
void BuildControlPanel(Hud& h, controls& driving, GameObject& steering) {
    // Dereferenced unchecked, so BuildDrivingControls must have filled these fields already.
    GameObject& left = *driving.left;
    GameObject& right = *driving.right;
    LanguageGameTrack& lang = *h.t.language;
    GameObject& scrim = ui::MakePanel(h.scene, "options_panel", h.canvas, Fill(), palette::kScrim);
    scrim.Get<Panel>()->modal = true;
    GameObject& box = ui::MakePanel(h.scene, "options_box", scrim, At({0.5f, 0.5f}, {0, 0}, {560, 0}));
    ui::Arrange(box, LayoutKind::Column, 20, Insets::All(20));
    lang.control_txt = ui::MakeText(h.scene, "control_txt", box, ui::Sized({500, 44}), "", 30);
    auto& panel = scrim.Add<Setting_panel>();
    GameObject& schemes = ui::Group(h.scene, "schemes", box, ui::Sized({}), LayoutKind::Row, 40).gameObject();
    // A scheme's button (named after its operation, or after the field that holds it) and its marks.
    auto scheme = [&](const Operation<Setting_panel, void (Setting_panel::*)()>& op, const char* glyph,
                      Ref<GameObject>& on, Ref<GameObject>& off, const char* onName, const char* offName,
                      const char* name = nullptr) -> GameObject& {
        // Without a name of its own the button is called after its operation; only the tilt scheme
        // passes one.
        Button& button = ui::MakeButton(h.scene, name ? name : op.name, schemes, ui::Sized({200, 130}), glyph);
        button.OnClick(op);
        // The two marks take the same strip at the button's lower edge, so just one of them should
        // be active at a time.
        on = ui::MakePanel(h.scene, onName, button.gameObject(), At({0.5f, 1}, {0, -8}, {150, 8}), palette::kAccent);
        off = ui::MakePanel(h.scene, offName, button.gameObject(), At({0.5f, 1}, {0, -8}, {150, 8}), palette::kMuted);
        // Every scheme starts with its "off" mark showing.
        on->SetActive(false);
        return button.gameObject();
    };
    scheme(CS_OP(panel, Arrow_btn), "◀ ▶", panel.arrow_on, panel.arrow_off, "arrow_on", "arrow_off");
    scheme(CS_OP(panel, Steer_btn), "◎", panel.steer_on, panel.steer_off, "steer_on", "steer_off");
    // The tilt button's object is kept in the panel as well; the other two results are not needed.
    panel.tilt_scheme =
        scheme(CS_OP(panel, Tilt_btn), "↺ ↻", panel.tilt_on, panel.tilt_off, "tilt_on", "tilt_off", "tilt_scheme");
    panel.driving = driving;
    panel.left = left;
    panel.right = right;
    panel.steering = steering;
    // Back belongs to the pause menu, not to the settings component, which is why the pause menu
    // is also given this scrim as its options_panel.
    lang.back_txt = ui::LabelOf(
        ui::OpButton(h.scene, box, ui::Sized({220, 56}), CS_OP(*h.t.pause, Back), "", ui::style::kPlain, "back_txt"));
    h.t.pause->options_panel = scrim;
    scrim.SetActive(false);
}

// The result's further lines: stars under the title, then time and drift share, best combo
// and the player's best on this track, in two columns.
// The stars under the title, added to the box's column.
void BuildStars(Hud& h, GameObject& box) {
    // Sits on the result box and is stored in the manager at once, because BuildRunSummary fetches
    // it from there.
    auto& summary = box.Add<RunSummary>();
    h.t.manager->summary = summary;
    summary.stars_text = ui::MakeText(h.scene, "stars_text", box, ui::Sized({300, 56}), "", 48, TextAlign::MiddleCenter,
                                      palette::kAccent);
}

// The run's figures, two to a row, under the money line.
void BuildRunSummary(Hud& h, GameObject& box) {
    // Needs BuildStars to have run first; the reference is taken without a check.
    RunSummary& summary = *h.t.manager->summary;
    GameObject& grid = ui::Group(h.scene, "run_summary", box, ui::Sized({0, 0}), LayoutKind::Grid, 8).gameObject();
    // Two figures of 284 and the gap of 8 make 576, exactly the 620 of the result box less its
    // insets of 22 on each side. A third column would need smaller figures.
    grid.Get<Container>()->columns = 2;
    const Color line = palette::kMuted;
    auto figure = [&](const char* name, Color color) -> Text& {
        Text& text = ui::MakeText(h.scene, name, grid, ui::Sized({284, 36}), "", 22, TextAlign::MiddleCenter, color);
        text.wrap = false;  // one line: a long figure shrinks its font instead
        return text;
    };
    // The order of creation fills the grid: time and drift share in the first row, best combo and
    // personal best in the second.
    summary.run_time_text = figure("run_time_text", line);
    summary.drift_share_text = figure("drift_share_text", line);
    summary.best_combo_text = figure("best_combo_text", line);
    summary.personal_best_text = figure("personal_best_text", palette::kAccent);
}

void BuildResultPanel(Hud& h) {
    PlayManager& m = *h.t.manager;
    LanguageGameTrack& lang = *h.t.language;
    GameObject& scrim = ui::MakePanel(h.scene, "panel_reward", h.canvas, Fill(), palette::kScrim);
    scrim.Get<Panel>()->modal = true;
    // Lifted clear of the speedometer at the bottom.
    GameObject& box = ui::MakePanel(h.scene, "reward_box", scrim, At({0.5f, 0.5f}, {0, -28}, {620, 0}));
    ui::Arrange(box, LayoutKind::Column, 10, Insets::All(22));
    // The calls from here on add to the box's column, so their order is the order from top to
    // bottom.
    Text& title = ui::MakeText(h.scene, "title_text", box, ui::Sized({572, 64}), "", 46, TextAlign::MiddleCenter,
                               palette::kAccent);
    m.title_text = title;
    // The same text object as title_text above: the play manager and the language component both
    // hold it, and whichever writes last decides what is shown.
    lang.finish_title_txt = title;
    BuildStars(h, box);
    m.Base_text_score_reward = ui::MakeText(h.scene, "Base_text_score_reward", box, ui::Sized({560, 48}), "", 32);
    m.get_money_text_reward = ui::MakeText(h.scene, "get_money_text_reward", box, ui::Sized({560, 48}), "", 32,
                                           TextAlign::MiddleCenter, palette::kGood);
    BuildRunSummary(h, box);
    GameObject& exits = ui::Group(h.scene, "exits", box, ui::Sized({0, 96}), LayoutKind::Row, 40).gameObject();
    // The padding centres the buttons in the row's height: 13 + 70 + 13 = 96.
    exits.Get<Container>()->padding = Insets::Sides(0, 13);
    // The won run's two exits, then the lost run's; each shows its own pair.
    struct Exit {
        const char* name;  // the field it fills
        Ref<GameObject> PlayManager::*slot;
        Operation<PlayManager, void (PlayManager::*)()> op;
        ui::ButtonStyle look;
        const char* label;  // the field its label fills
    } rows[] = {{"rest_win", &PlayManager::rest_win, CS_OP(m, RestartWin), ui::style::kBack, "restart_btn_txt_0"},
                {"accept_win", &PlayManager::accept_win, CS_OP(m, AcceptRace), ui::style::kPrimary, "accept_btn_txt"},
                {"rest_lose", &PlayManager::rest_lose, CS_OP(m, Restart), ui::style::kBack, "restart_btn_txt_1"},
                {"menu_lose", &PlayManager::menu_lose, CS_OP(m, BackMenu), ui::style::kBack, "menu_btn_txt"}};
    for (const Exit& e : rows) {
        // The object's name is used outside the HUD too: tools/soak.cpp clicks accept_win and
        // menu_lose to leave a run, so renaming either makes its laps fail.
        Button& button = ui::MakeButton(h.scene, e.name, exits, ui::Sized({240, 70}), "", e.look, e.label);
        button.OnClick(e.op);
        m.*(e.slot) = button.gameObject();
        // All four start hidden. One pair fits the row, 2 * 240 + 40 = 520 of 576, but all four
        // together would not.
        button.gameObject().SetActive(false);
        Text& label = ui::LabelOf(button);
        // The restart labels go into a list in row order: entry 0 is the won run's, entry 1 the
        // lost run's. Swapping the rows swaps the entries, and a new kind of exit needs a branch
        // of its own or its label lands in this list.
        if (e.slot == &PlayManager::accept_win) lang.accept_btn_txt = label;
        else if (e.slot == &PlayManager::menu_lose) lang.menu_btn_txt = label;
        else lang.restart_btn_txt.push_back(label);
    }
    m.panel_reward = scrim;
    scrim.SetActive(false);
}

void BuildLoadingScreen(Hud& h) {
    const ui::LoadingScreenParts parts = ui::BuildLoadingScreen(h.scene, h.canvas);
    // Set by the track's language component when the scene loads.
    parts.loading->Add<LocalizedText>().texts = texts::Pair("common.loading");
    ui::FillLoadingFields(*h.t.manager, parts);
}

}  // namespace

// The manager, language, pause and camera of `t` are dereferenced without a check and must be set;
// only the Timer may be absent.
void BuildRaceHud(Scene& scene, const RaceHudTargets& t) {
    GameObject& canvas = ui::Canvas(scene);
    Hud h{scene, canvas, t};
    FillTexts(*t.language, *t.manager);
    // Looked up on the manager's own object, so it has to be added there before this call. Without
    // one no countdown is built and the manager's timer_g is not set.
    Timer* timer = t.manager->gameObject().Get<Timer>();
    BuildSpeedLines(h);
    BuildScore(h);
    if (timer) BuildCountdown(h, *timer);
    BuildSpeedometer(h);
    BuildRunCues(h);

    // Has to come before BuildControlPanel, which takes the arrow buttons and the steering wheel
    // from it.
    controls& driving = BuildDrivingControls(scene, canvas);
    driving.camera_btn->Get<Button>()->OnClick(CS_OP(*t.camera, NextView));
    // The wheel is already inactive here, so this relies on Find returning inactive objects as
    // well.
    GameObject& steering = *scene.Find("steering");

    // Stands in a stack down the right edge: the timer box covers 18 to 88, this button 100 to
    // 172, and camera_btn starts at 194.
    Button& pauseButton = ui::MakeButton(scene, "pause", canvas, At({1, 0}, {-24, 100}, {72, 72}), "");
    ui::Icon(scene, "pause_icon", pauseButton.gameObject(), ui::Fill(20), "pause");
    pauseButton.OnClick(CS_OP(*t.pause, ShowMenu));
    pauseButton.gameObject().SetActive(false);
    // Hidden like the driving buttons and handed to the same component as they are.
    driving.pause = pauseButton.gameObject();

    GameObject& slowMotion = scene.CreateObject("TimeSlow", canvas);
    auto& slow = slowMotion.Add<TimeSlow>();
    // The names cross over: Time_btn shows ×¼ and calls SlowButton, while Slow_btn shows ×1 and
    // calls TimeButton. Both occupy the same spot, so the second starts hidden.
    Button& slowButton = ui::MakeButton(scene, "Time_btn", slowMotion, At({1, 0.5f}, {-24, -10}, {72, 72}), "×¼");
    slowButton.OnClick(CS_OP(slow, SlowButton));
    Button& normalButton =
        ui::MakeButton(scene, "Slow_btn", slowMotion, At({1, 0.5f}, {-24, -10}, {72, 72}), "×1", ui::style::kPrimary);
    normalButton.OnClick(CS_OP(slow, TimeButton));
    slow.Time_btn = slowButton.gameObject();
    slow.Slow_btn = normalButton.gameObject();
    normalButton.gameObject().SetActive(false);

    // The modal panels come after the controls so that they draw over them, and the loading screen
    // comes last so that it covers everything.
    BuildPausePanel(h);
    BuildControlPanel(h, driving, steering);
    BuildResultPanel(h);
    BuildLoadingScreen(h);
}

// Takes only the scene and the canvas, so it depends on no race component; the caller wires up the
// camera button itself. Everything it creates starts hidden except the parent object,
// mobile_buttons.
controls& BuildDrivingControls(Scene& scene, GameObject& canvas) {
    GameObject& driving = scene.CreateObject("mobile_buttons", canvas);
    auto& group = driving.Add<cs::controls>();
    auto hold = [&](const char* name, Vec2 anchor, Vec2 offset, Vec2 size, const char* glyph) -> GameObject& {
        Button& b =
            ui::MakeButton(scene, name, driving, At(anchor, offset, size), glyph, {Color::Rgb(30, 36, 50, 0.6f), 40});
        b.gameObject().SetActive(false);
        return b.gameObject();
    };
    group.left = hold("left", {0, 1}, {30, -30}, {130, 130}, "◀");
    group.right = hold("right", {0, 1}, {180, -30}, {130, 130}, "▶");
    group.gas = hold("gas", {1, 1}, {-30, -30}, {130, 170}, "▲");
    group.brake = hold("brake", {1, 1}, {-180, -30}, {130, 130}, "▼");
    // Sits above the pedals: gas reaches up to 30 + 170 = 200 from the bottom edge, and this
    // button starts at 220.
    group.handbrake = hold("handbrake", {1, 1}, {-112, -220}, {150, 80}, "");
    // Its label in the player's language now and as the track's language component sets it.
    Text& handbrake = ui::LabelOf(*group.handbrake->Get<Button>());
    const LanguageTexts handbrakeLabel = texts::Pair("hud.handbrake_button");
    handbrake.gameObject().Add<LocalizedText>().texts = handbrakeLabel;
    handbrake.text =
        PickLanguage(handbrakeLabel, scene.engine().profile().ReadInt(keys::language, keys::kDefaultLanguage));
    group.camera_btn = hold("camera_btn", {1, 0}, {-24, 194}, {72, 72}, "");
    ui::Icon(scene, "camera_icon", *group.camera_btn, ui::Fill(20), "camera");
    GameObject& steering = scene.CreateObject("steering", driving);
    auto& wheel = steering.Add<Slider>();
    // Covers the same corner as the left and right arrows, 40 to 300 across against their 30 to
    // 310, so the wheel and the arrows are alternatives and should not show together.
    wheel.rect = At({0, 1}, {40, -40}, {260, 260});
    wheel.minValue = -1;
    wheel.maxValue = 1;
    // The middle of -1..1, so the wheel starts without steering to either side.
    wheel.value = 0;
    steering.SetActive(false);
    group.steering = steering;
    group.mobileButtons = driving;
    return group;
}

// Call it after BuildDrivingControls: the controls are found by the object names given there, so a
// renamed button would be left unbound without any message. A template without a DrivingInput is
// left as it is.
void BindDrivingControls(Scene& scene, GameObject& carTemplate) {
    auto* input = carTemplate.Get<DrivingInput>();
    if (!input) return;
    auto button = [&](const char* name) -> Button* {
        // A missing object gives null, which then overwrites the input's field.
        GameObject* o = scene.Find(name);
        return o ? o->Get<Button>() : nullptr;
    };
    input->gasButton = button("gas");
    input->brakeButton = button("brake");
    input->leftButton = button("left");
    input->rightButton = button("right");
    input->handbrakeButton = button("handbrake");
    // Unlike the buttons, the wheel's field keeps its old value when no such object is found.
    if (GameObject* steering = scene.Find("steering")) input->steeringWheel = steering->Get<Slider>();
}

}  // namespace cs

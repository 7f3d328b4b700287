/*
 * Builds the interface shown over a race and wires it to the components that run it. BuildRaceHud
 * creates the panels, stores each text, button or panel in the component that updates it, and
 * attaches the clicks. The driving buttons must exist before the control-scheme panel, which
 * refers to them. BindDrivingControls is a separate step that finds the same buttons by name and
 * gives them to a car's input. Panels that depend on the state of the race start hidden and are
 * left to their owners to show.
 */
#include "content/race_hud.h"

#include "content/ui_kit.h"
#include "localization/language_game_track.h"
#include "menu/setting_panel.h"
#include "race/controls.h"
#include "race/pause_menu.h"
#include "race/play_manager.h"
#include "race/speedometer.h"
#include "race/time_slow.h"
#include "race/timer.h"
#include "vehicle/chase_camera.h"
#include "vehicle/driving_input.h"

namespace cs {

namespace {

using ui::At;
using ui::Fill;
namespace palette = ui::palette;

// Index 0 Russian, index 1 English.
void FillTexts(LanguageGameTrack& lang, PlayManager& manager) {
    lang.font_text = {Font{"DejaVuSans"}, Font{"DejaVuSans-Bold"}};
    lang.kmh_str = {"км/ч", "km/h"};
    lang.time_str = {"Время", "Time"};
    lang.resume_str = {"Продолжить", "Continue"};
    lang.restart_str = {"Заново", "Restart"};
    lang.options_str = {"Управление", "Controls"};
    lang.menu_str = {"В гараж", "Garage"};
    lang.finish_title_str = {"Финиш!", "Finish!"};
    lang.restart_btn_str = {"Ещё раз", "Retry"};
    lang.accept_btn_str = {"Забрать", "Collect"};
    lang.menu_btn_str = {"В гараж", "Garage"};
    lang.back_str = {"Назад", "Back"};
    lang.control_str = {"Управление", "Steering controls"};
    // These two captions belong to the play manager, but follow the same index order as the
    // language component's texts.
    manager.point_drift = {"Очки дрифта:", "Drift points:"};
    manager.earned_cash = {"Заработано:", "Earned:"};
}

// Bundles what every builder below needs. It holds references only, so it must not outlive the
// call to BuildRaceHud that creates it.
struct Hud {
    Scene& scene;
    GameObject& canvas;
    const RaceHudTargets& t;
};

// The running total is visible from the start, while the drift panel with its points and
// multiplier starts hidden. Hiding the panel hides both of its texts, so the manager needs to
// switch just one object.
void BuildScore(Hud& h) {
    PlayManager& m = *h.t.manager;
    m.total_text_score = ui::MakeText(h.scene, "total_text_score", h.canvas, At({0, 0}, {24, 18}, {460, 44}),
                                      "Drift Points:   0", 30, TextAlign::MiddleLeft);
    GameObject& combo = ui::MakePanel(h.scene, "drift_point_panel", h.canvas, At({0.5f, 0}, {0, 70}, {340, 104}),
                                      Color::Rgb(16, 20, 30, 0.55f));
    m.drift_tex = ui::MakeText(h.scene, "drift_tex", combo, At({0.5f, 0}, {0, 6}, {320, 60}), "+ 0", 50,
                               TextAlign::MiddleCenter, palette::kAccent);
    m.Mult = ui::MakeText(h.scene, "Mult", combo, At({0.5f, 1}, {0, -4}, {320, 40}), "", 32);
    m.drift_point_panel = combo;
    combo.SetActive(false);
}

// Called only if the manager's object carries a Timer. The parts have three owners: the caption
// goes to the language component, the figure to the timer and the box to the play manager.
void BuildCountdown(Hud& h, Timer& timer) {
    PlayManager& m = *h.t.manager;
    GameObject& box = ui::MakePanel(h.scene, "timer_g", h.canvas, At({1, 0}, {-24, 18}, {210, 70}));
    h.t.language->time_txt = ui::MakeText(h.scene, "time_txt", box, At({0, 0.5f}, {12, 0}, {80, 40}), "",
                                          20, TextAlign::MiddleLeft, palette::kMuted);
    timer._text = ui::MakeText(h.scene, "_text", box, At({1, 0.5f}, {-12, 0}, {110, 56}), "", 38,
                               TextAlign::MiddleRight);
    m.timer_g = box;
    box.SetActive(false);  // the timed mode shows it
}

void BuildSpeedometer(Hud& h) {
    GameObject& box = ui::MakePanel(h.scene, "speedometer", h.canvas, At({0.5f, 1}, {0, -18}, {190, 86}));
    auto& speedometer = box.Add<Speedometer>();
    speedometer.man = *h.t.manager;
    speedometer.speed_text = ui::MakeText(h.scene, "speed_text", box, At({0.5f, 0}, {0, 2}, {180, 56}), "0", 48);
    h.t.language->kmh_txt = ui::MakeText(h.scene, "kmh_txt", box, At({0.5f, 1}, {0, -4}, {180, 26}), "", 20,
                                         TextAlign::MiddleCenter, palette::kMuted);
}

// Lays out the pause menu from a table. The entries start at 40 and step by 80, so the fourth
// covers 280 to 344 of the 380-high box; a fifth needs a taller box.
GameObject& BuildPausePanel(Hud& h) {
    PauseMenu& pause = *h.t.pause;
    LanguageGameTrack& lang = *h.t.language;
    GameObject& scrim = ui::MakePanel(h.scene, "pause_panel", h.canvas, Fill(), palette::kScrim);
    GameObject& box = ui::MakePanel(h.scene, "pause_box", scrim, At({0.5f, 0.5f}, {0, 0}, {420, 380}));
    struct Entry {
        const char* operation;
        void (PauseMenu::*method)();
        // A pointer to a member, so each row names the language field that receives its label and
        // the loop can assign it without a chain of cases.
        Ref<Text> LanguageGameTrack::*label;
    } entries[] = {{"Continue", &PauseMenu::Continue, &LanguageGameTrack::resume_txt},
                   {"Restart", &PauseMenu::Restart, &LanguageGameTrack::restart_txt},
                   {"LevelMenu", &PauseMenu::LevelMenu, &LanguageGameTrack::menu_txt},
                   {"OptionsPanel", &PauseMenu::OptionsPanel, &LanguageGameTrack::options_txt}};
    float y = 40;
    for (const auto& e : entries) {
        Text* label = nullptr;
        // The operation is compared as a std::string because comparing two char pointers would
        // compare addresses, not letters.
        Button& button = ui::MakeButton(h.scene, e.operation, box, At({0.5f, 0}, {0, y}, {340, 64}), "",
                                        e.operation == std::string("Continue") ? palette::kAccentDark : palette::kButton,
                                        &label, 28);
        button.OnClick(pause, e.method, e.operation);
        lang.*(e.label) = *label;
        y += 80;
    }
    // The full-screen scrim is stored, not the box, so the dimming and the menu appear and vanish
    // together.
    pause.pause_panel = scrim;
    scrim.SetActive(false);
    return scrim;
}

// The control-scheme panel: arrow buttons or the steering wheel.
void BuildControlPanel(Hud& h, GameObject& left, GameObject& right, GameObject& steering) {
    LanguageGameTrack& lang = *h.t.language;
    GameObject& scrim = ui::MakePanel(h.scene, "options_panel", h.canvas, Fill(), palette::kScrim);
    GameObject& box = ui::MakePanel(h.scene, "options_box", scrim, At({0.5f, 0.5f}, {0, 0}, {560, 340}));
    lang.control_txt = ui::MakeText(h.scene, "control_txt", box, At({0.5f, 0}, {0, 20}, {500, 44}), "", 30);
    auto& panel = scrim.Add<Setting_panel>();
    // Builds one scheme's button with two marker bars in the same place, one for the chosen state
    // and one for the other. Only the "on" bar is hidden here, so both schemes look unselected
    // until Setting_panel sets them.
    auto scheme = [&](const char* operation, void (Setting_panel::*method)(), float x, const char* glyph,
                      Ref<GameObject>& on, Ref<GameObject>& off, const char* onName, const char* offName) {
        Button& button = ui::MakeButton(h.scene, operation, box, At({0.5f, 0.5f}, {x, 0}, {200, 130}), glyph);
        button.OnClick(panel, method, operation);
        on = ui::MakePanel(h.scene, onName, button.gameObject(), At({0.5f, 1}, {0, -8}, {150, 8}), palette::kAccent);
        off = ui::MakePanel(h.scene, offName, button.gameObject(), At({0.5f, 1}, {0, -8}, {150, 8}), palette::kMuted);
        on->SetActive(false);
    };
    scheme("Arrow_btn", &Setting_panel::Arrow_btn, -120, "◀ ▶", panel.arrow_on, panel.arrow_off, "arrow_on",
           "arrow_off");
    scheme("Steer_btn", &Setting_panel::Steer_btn, 120, "◎", panel.steer_on, panel.steer_off, "steer_on",
           "steer_off");
    // The panel needs the real driving objects, since choosing a scheme decides whether the arrows
    // or the wheel are used.
    panel.left = left;
    panel.right = right;
    panel.steering = steering;
    Text* back = nullptr;
    // Back is handled by the pause menu, which also owns this panel through options_panel.
    ui::MakeButton(h.scene, "Back", box, At({0.5f, 1}, {0, -20}, {220, 56}), "", palette::kButton, &back)
        .OnClick(*h.t.pause, &PauseMenu::Back, "Back");
    lang.back_txt = *back;
    h.t.pause->options_panel = scrim;
    scrim.SetActive(false);
}

// Builds one result panel for both outcomes. The win pair and the lose pair occupy the same two
// positions, at -140 and 140, and all four start hidden, so the manager must show just the pair
// that fits the result.
void BuildResultPanel(Hud& h) {
    PlayManager& m = *h.t.manager;
    LanguageGameTrack& lang = *h.t.language;
    GameObject& scrim = ui::MakePanel(h.scene, "panel_reward", h.canvas, Fill(), palette::kScrim);
    GameObject& box = ui::MakePanel(h.scene, "reward_box", scrim, At({0.5f, 0.5f}, {0, 0}, {620, 400}));
    Text& title = ui::MakeText(h.scene, "title_text", box, At({0.5f, 0}, {0, 24}, {580, 64}), "", 46,
                               TextAlign::MiddleCenter, palette::kAccent);
    // Two components hold this same text, so whichever writes last decides what the player reads.
    m.title_text = title;
    lang.finish_title_txt = title;
    m.Base_text_score_reward =
        ui::MakeText(h.scene, "Base_text_score_reward", box, At({0.5f, 0}, {0, 120}, {560, 48}), "", 32);
    m.get_money_text_reward = ui::MakeText(h.scene, "get_money_text_reward", box,
                                           At({0.5f, 0}, {0, 180}, {560, 48}), "", 32, TextAlign::MiddleCenter,
                                           palette::kGood);
    struct Exit {
        const char* field;
        void (PlayManager::*method)();
        float x;
        // Names the manager field that receives the button; the loop also uses it to decide which
        // language field gets the label.
        Ref<GameObject> PlayManager::*slot;
        Color color;
    } exits[] = {{"rest_win", &PlayManager::RestartWin, -140, &PlayManager::rest_win, palette::kButton},
                 {"accept_win", &PlayManager::AcceptRace, 140, &PlayManager::accept_win, palette::kAccentDark},
                 {"rest_lose", &PlayManager::Restart, -140, &PlayManager::rest_lose, palette::kButton},
                 {"menu_lose", &PlayManager::BackMenu, 140, &PlayManager::menu_lose, palette::kButton}};
    for (const auto& e : exits) {
        Text* label = nullptr;
        Button& button =
            ui::MakeButton(h.scene, e.field, box, At({0.5f, 1}, {e.x, -30}, {240, 70}), "", e.color, &label, 28);
        button.OnClick(m, e.method, e.field);
        m.*(e.slot) = button.gameObject();
        button.gameObject().SetActive(false);
        // The last branch takes both restart buttons, so restart_btn_txt holds the win label first
        // and the lose label second. A new exit would also end up there unless it gets a branch of
        // its own.
        if (e.slot == &PlayManager::accept_win) lang.accept_btn_txt = *label;
        else if (e.slot == &PlayManager::menu_lose) lang.menu_btn_txt = *label;
        else lang.restart_btn_txt.push_back(*label);
    }
    m.panel_reward = scrim;
    scrim.SetActive(false);
}

// Everything here is a child of the background, so the one SetActive at the end hides the whole
// loading screen.
void BuildLoadingScreen(Hud& h) {
    PlayManager& m = *h.t.manager;
    GameObject& background = ui::MakePanel(h.scene, "panel_background", h.canvas, Fill(), Color::Rgb(10, 12, 18));
    // Fully transparent: it only gives the caption a parent object that the manager can switch.
    GameObject& loading = ui::MakePanel(h.scene, "loading", background, At({0.5f, 0.5f}, {0, -40}, {600, 60}),
                                        Color::Rgb(0, 0, 0, 0));
    ui::MakeText(h.scene, "loading_title", loading, Fill(), "···", 40, TextAlign::MiddleCenter, palette::kMuted);
    GameObject& sliderObject = h.scene.CreateObject("slider_obj", background);
    auto& slider = sliderObject.Add<Slider>();
    slider.rect = At({0.5f, 0.5f}, {0, 40}, {600, 28});
    slider.interactable = false;
    m.progressText =
        ui::MakeText(h.scene, "progressText", background, At({0.5f, 0.5f}, {0, 90}, {300, 40}), "0%", 28);
    m.slider = slider;
    m.slider_obj = sliderObject;
    m.loading = loading;
    m.panel_background = background;
    background.SetActive(false);
}

}  // namespace

// The order matters: the driving controls come before the pause button, which is stored in them,
// and before the control-scheme panel, which takes the arrows and the wheel. The targets in `t`
// are dereferenced throughout, so the manager, language, pause and camera must all be set.
void BuildRaceHud(Scene& scene, const RaceHudTargets& t) {
    GameObject& canvas = ui::Canvas(scene);
    Hud h{scene, canvas, t};
    FillTexts(*t.language, *t.manager);
    Timer* timer = t.manager->gameObject().Get<Timer>();
    BuildScore(h);
    if (timer) BuildCountdown(h, *timer);
    BuildSpeedometer(h);

    controls& driving = BuildDrivingControls(scene, canvas);
    driving.camera_btn->Get<Button>()->OnClick(*t.camera, &ChaseCamera::NextView, "NextView");
    // BuildDrivingControls has just created the wheel and left it inactive, so this relies on Find
    // returning inactive objects too.
    GameObject& steering = *scene.Find("steering");

    Button& pauseButton = ui::MakeButton(scene, "pause", canvas, At({1, 0}, {-24, 100}, {72, 72}), "II");
    pauseButton.OnClick(*t.pause, &PauseMenu::ShowMenu, "ShowMenu");
    // Starts hidden like the driving buttons and is handed to the same component, so they can be
    // revealed together.
    pauseButton.gameObject().SetActive(false);
    driving.pause = pauseButton.gameObject();

    GameObject& slowMotion = scene.CreateObject("TimeSlow", canvas);
    auto& slow = slowMotion.Add<TimeSlow>();
    // The two buttons lie on the same spot and replace each other. The field names run opposite to
    // the handlers: Time_btn shows ×¼ and calls SlowButton, while Slow_btn shows ×1 and calls
    // TimeButton. Time starts at normal speed, so the ×1 button is the hidden one.
    Button& slowButton = ui::MakeButton(scene, "Time_btn", slowMotion, At({1, 0.5f}, {-24, -40}, {72, 72}), "×¼");
    slowButton.OnClick(slow, &TimeSlow::SlowButton, "SlowButton");
    Button& normalButton = ui::MakeButton(scene, "Slow_btn", slowMotion, At({1, 0.5f}, {-24, -40}, {72, 72}), "×1",
                                          palette::kAccentDark);
    normalButton.OnClick(slow, &TimeSlow::TimeButton, "TimeButton");
    slow.Time_btn = slowButton.gameObject();
    slow.Slow_btn = normalButton.gameObject();
    normalButton.gameObject().SetActive(false);

    BuildPausePanel(h);
    BuildControlPanel(h, *driving.left, *driving.right, steering);
    BuildResultPanel(h);
    BuildLoadingScreen(h);
}

// Needs just a scene and a canvas, so the controls can be built without the rest of the HUD. Every
// button and the wheel start hidden; the parent stays active. The object names are also the keys
// BindDrivingControls searches for, so rename them in both places.
controls& BuildDrivingControls(Scene& scene, GameObject& canvas) {
    GameObject& driving = scene.CreateObject("mobile_buttons", canvas);
    auto& group = driving.Add<cs::controls>();
    auto hold = [&](const char* name, Vec2 anchor, Vec2 offset, Vec2 size, const char* glyph) -> GameObject& {
        Button& b = ui::MakeButton(scene, name, driving, At(anchor, offset, size), glyph, Color::Rgb(30, 36, 50, 0.6f),
                                   nullptr, 40);
        b.gameObject().SetActive(false);
        return b.gameObject();
    };
    group.left = hold("left", {0, 1}, {30, -30}, {130, 130}, "◀");
    group.right = hold("right", {0, 1}, {180, -30}, {130, 130}, "▶");
    group.gas = hold("gas", {1, 1}, {-30, -30}, {130, 170}, "▲");
    group.brake = hold("brake", {1, 1}, {-180, -30}, {130, 130}, "▼");
    group.handbrake = hold("handbrake", {1, 1}, {-105, -220}, {150, 80}, "HB");
    group.camera_btn = hold("camera_btn", {1, 0}, {-24, 180}, {72, 72}, "◉");
    GameObject& steering = scene.CreateObject("steering", driving);
    // A slider from -1 to 1 resting at 0, so the sign gives the direction of steering. It shares
    // the bottom left corner with the arrow buttons, so the two schemes cannot be shown at once.
    auto& wheel = steering.Add<Slider>();
    wheel.rect = At({0, 1}, {40, -40}, {260, 260});
    wheel.minValue = -1;
    wheel.maxValue = 1;
    wheel.value = 0;
    steering.SetActive(false);
    group.mobileButtons = driving;
    return group;
}

// Must run after the driving controls exist in the scene, because it connects them by name. A car
// without DrivingInput is left alone, and a button that is not found sets its field to null.
void BindDrivingControls(Scene& scene, GameObject& carTemplate) {
    auto* input = carTemplate.Get<DrivingInput>();
    if (!input) return;
    auto button = [&](const char* name) -> Button* {
        GameObject* o = scene.Find(name);
        return o ? o->Get<Button>() : nullptr;
    };
    input->gasButton = button("gas");
    input->brakeButton = button("brake");
    input->leftButton = button("left");
    input->rightButton = button("right");
    input->handbrakeButton = button("handbrake");
    // Unlike the buttons, a missing wheel leaves the field as it was instead of clearing it.
    if (GameObject* steering = scene.Find("steering")) input->steeringWheel = steering->Get<Slider>();
}

}  // namespace cs

// The menu's screens: the garage HUD, the mode and track screens, the buy panels, the
// settings, the first-start panels and the loading screen. Objects carry the names of the
// fields they fill; buttons the name of their operation ("_<n>" for an argument).
#include <memory>

#include "content/menu_build.h"
#include "content/track_definition.h"
#include "content/track_geometry.h"
#include "content/track_scene.h"
#include "content/ui_kit.h"
#include "localization/in_game.h"
#include "menu/options.h"
#include "menu/panel_switch.h"
#include "profile/money.h"
#include "progression/quest_manager.h"

namespace cs {

namespace {

using ui::At;
using ui::Fill;
namespace palette = ui::palette;
namespace mt = menu_texts;

// Anchors are fractions of the parent with y running downwards: 0 is the top edge, 1 the bottom.
// Offsets follow the same direction, so lifting something off the bottom edge takes a negative y.
constexpr Vec2 kLeftMiddle{0, 0.5f}, kRightMiddle{1, 0.5f}, kCenter{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 1}, kBottomLeft{0, 1}, kBottomRight{1, 1}, kTop{0.5f, 0};

// A stretch along one edge of the parent, `thickness` reference pixels deep.
UiRect Strip(bool top, float thickness) {
    // The anchors span the full width, so a size of 0 in x adds nothing to it. The pivot lies on
    // the same edge as the anchors, which makes the thickness grow into the parent: Strip(false,
    // 110) covers the lowest 110 pixels.
    UiRect r;
    r.anchorMin = {0, top ? 0.0f : 1.0f};
    r.anchorMax = {1, top ? 0.0f : 1.0f};
    r.pivot = {0.5f, top ? 0.0f : 1.0f};
    r.size = {0, thickness};
    return r;
}

// A bare object without a panel of its own, so several things can be switched on and off together
// through one parent.
GameObject& Group(Scene& scene, const std::string& name, GameObject& parent) {
    GameObject& o = scene.CreateObject(name, parent);
    o.tag = "Menu";
    return o;
}

// The button is created with an empty caption, and the text object comes back through `label`.
// Callers hand that text to the language script. They reuse one pointer for many buttons, so each
// label has to be stored before the next call overwrites it.
Button& LabelledButton(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, Text** label,
                       Color color = palette::kButton, float fontSize = 24) {
    return ui::MakeButton(scene, name, parent, rect, "", color, label, fontSize);
}

// The caption stays empty and the arrow is a child image. No click handler is attached here; the
// caller adds it.
Button& ArrowButton(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const char* sprite) {
    Button& button = ui::MakeButton(scene, name, parent, rect, "", Color::Rgb(30, 36, 50, 0.8f));
    ui::MakeImage(scene, name + "_icon", button.gameObject(), Fill(18), sprite, palette::kAccent);
    return button;
}

// Cards start hidden, so the caller must keep a reference in the component that is to open them
// later.
GameObject& Card(MenuBuild& b, const std::string& name, GameObject& parent, UiRect rect) {
    GameObject& card = ui::MakePanel(b.scene, name, parent, rect);
    card.SetActive(false);
    return card;
}

// A card that holds the screen while it is open: the player answers it before anything else.
GameObject& ModalCard(MenuBuild& b, const std::string& name, GameObject& parent, UiRect rect) {
    GameObject& card = Card(b, name, parent, rect);
    card.Get<Panel>()->modal = true;
    return card;
}

// Each row takes 52 pixels, starting 52 below the panel's top to leave room for a title. Row 5
// gives y = 312, so its label covers 312 to 334 and its bar 336 to 354, inside the 368-high panel
// of BuildStats; a seventh row would need a higher panel. The bar is returned and its label comes
// back through the reference.
Slider& StatBar(MenuBuild& b, GameObject& panel, const std::string& barName, int row, Text*& label) {
    const float y = 52 + static_cast<float>(row) * 52;
    label = &ui::MakeText(b.scene, barName + "_label", panel, At({0, 0}, {18, y}, {300, 22}, {0, 0}), "", 19,
                          TextAlign::MiddleLeft, palette::kMuted);
    auto& bar = b.scene.CreateObject(barName, panel).Add<Slider>();
    bar.rect = At({0, 0}, {18, y + 24}, {296, 18}, {0, 0});
    // The slider serves as a gauge here, so it neither accepts input nor catches presses meant for
    // what lies behind it.
    bar.interactable = false;
    bar.raycastTarget = false;
    return bar;
}

// Builds the strip along the top edge. A label with a field in the language script is stored
// there, alone or in a list of labels that share one word; a label without a field goes to
// more_texts paired with its translations.
void BuildTopBar(MenuBuild& b) {
    MenuScript& m = *b.menu;
    LanguageScript& l = *b.language;
    GameObject& bar = ui::MakePanel(b.scene, "top_panel", *b.canvas, Strip(true, 64), Color::Rgb(12, 15, 22, 0.82f));
    m.top_panel = bar;
    Text* label = nullptr;
    Button& settings = LabelledButton(b.scene, "setting_btn", bar, At(kLeftMiddle, {14, 0}, {190, 46}), &label);
    settings.OnClick(m, &MenuScript::Options, "Options");
    l.more_texts.push_back({*label, mt::kSettings});
    m.setting_btn = settings.gameObject();
    // Has the same rectangle as the settings button, so the two must be shown in turn. This one
    // starts hidden, because the menu opens with the settings closed.
    Button& close = LabelledButton(b.scene, "back_setting_btn", bar, At(kLeftMiddle, {14, 0}, {190, 46}), &label);
    close.OnClick(m, &MenuScript::BackOptions, "BackOptions");
    l.back_txt.push_back(*label);
    m.back_setting_btn = close.gameObject();
    close.gameObject().SetActive(false);

    // This button and the next share one handler and differ by its argument, 1 or 2. Their centres
    // are 220 apart and each is 200 wide, which leaves a gap of 20.
    Button& more = LabelledButton(b.scene, "more_rate_games_btn_1", bar, At(kCenter, {-110, 0}, {200, 44}), &label,
                                  palette::kButton, 20);
    more.OnClick(m, &MenuScript::more_rate_games_btn, 1, "more_rate_games_btn");
    l.more_games_txt = *label;
    Button& rate = LabelledButton(b.scene, "more_rate_games_btn_2", bar, At(kCenter, {110, 0}, {200, 44}), &label,
                                  palette::kButton, 20);
    rate.OnClick(m, &MenuScript::more_rate_games_btn, 2, "more_rate_games_btn");
    l.rate_game_txt = *label;
    // The free-money offer comes with the rewards screen; its button waits hidden.
    Button& free = LabelledButton(b.scene, "free_money_btn", bar, At(kRightMiddle, {-250, 0}, {190, 44}), &label);
    l.free_money_txt = *label;
    free.gameObject().SetActive(false);

    GameObject& wallet = ui::MakePanel(b.scene, "wallet", bar, At(kRightMiddle, {-14, 0}, {220, 46}), palette::kButton);
    // The Money component sits on an object of its own outside the wallet panel, and reaches the
    // text inside the wallet by reference.
    auto& money = b.scene.CreateObject("Money").Add<Money>();
    money.money_text = ui::MakeText(b.scene, "money_text", wallet, At(kRightMiddle, {-40, 0}, {170, 40}), "", 28,
                                    TextAlign::MiddleRight, palette::kText);
    ui::MakeText(b.scene, "money_sign", wallet, At(kRightMiddle, {-12, 0}, {24, 40}), "$", 28, TextAlign::MiddleRight,
                 palette::kAccent);
}

// Builds the six gauges, each as a slider for the menu script and a label for the language script.
// Speed, torque, RPM and brake labels go into lists because BuildCustomizeLabels adds a second
// label for each of them; power and weight have one label, so a single field is enough.
void BuildStats(MenuBuild& b) {
    MenuScript& m = *b.menu;
    LanguageScript& l = *b.language;
    GameObject& panel = ui::MakePanel(b.scene, "stats", *b.canvas, At(kLeftMiddle, {18, -10}, {332, 368}),
                                      Color::Rgb(16, 20, 30, 0.72f));
    b.Localized("stats_title", panel, At({0, 0}, {18, 10}, {300, 32}, {0, 0}), mt::kStats, 24, TextAlign::MiddleLeft);
    Text* label = nullptr;
    m.VehicleSpeed = StatBar(b, panel, "VehicleSpeed", 0, label);
    l.speed_txt.push_back(*label);
    m.VehiclePower = StatBar(b, panel, "VehiclePower", 1, label);
    l.power_txt = *label;
    m.VehicleEngineTorque = StatBar(b, panel, "VehicleEngineTorque", 2, label);
    l.enginetorque_txt.push_back(*label);
    m.VehicleEngineRPM = StatBar(b, panel, "VehicleEngineRPM", 3, label);
    l.enginerpm_txt.push_back(*label);
    m.VehicleBrake = StatBar(b, panel, "VehicleBrake", 4, label);
    l.brake_txt.push_back(*label);
    m.VehicleWeight = StatBar(b, panel, "VehicleWeight", 5, label);
    l.weight_txt = *label;
}

// Builds what surrounds the car in the garage: the two arrows, the price tag, the buy sounds and
// the bottom bar. The price tag is a child of the canvas rather than of the bottom bar, so
// switching the bar off leaves the tag alone.
void BuildCarButtons(MenuBuild& b) {
    MenuScript& m = *b.menu;
    LanguageScript& l = *b.language;
    m.prev_car = ArrowButton(b.scene, "prev_car", *b.canvas, At(kLeftMiddle, {372, 0}, {76, 112}, {0, 0.5f}), "arrow_left")
                     .gameObject();
    // The statement above kept the game object, so the button is looked up again by name to attach
    // its click. The name here must stay the same as the one passed to ArrowButton.
    b.scene.Find("prev_car")->Get<Button>()->OnClick(m, &MenuScript::PrevCar, "PrevCar");
    m.next_car = ArrowButton(b.scene, "next_car", *b.canvas, At(kRightMiddle, {-24, 0}, {76, 112}, {1, 0.5f}), "arrow_right")
                     .gameObject();
    b.scene.Find("next_car")->Get<Button>()->OnClick(m, &MenuScript::NextCar, "NextCar");

    // The price tag: the car's price in the garage, the track's on the track screen. It stays
    // on screen while a buy confirmation is open, so the price is held by the tag itself.
    GameObject& cost = ui::MakePanel(b.scene, "Cost", *b.canvas, At(kBottom, {0, -100}, {250, 60}, {0.5f, 1}),
                                     Color::Rgb(16, 20, 30, 0.9f));
    // The icon covers x from 10 to 44 and the price starts at 52 and ends at 240, so both fit the
    // 250-wide tag without touching.
    ui::MakeImage(b.scene, "Cost_icon", cost, At(kLeftMiddle, {10, 0}, {34, 34}, {0, 0.5f}), "coin", palette::kAccent);
    m.Cost = cost;
    // Both prices use this one rectangle, so only one of them may be visible at a time.
    const UiRect priceRect = At(kLeftMiddle, {52, 0}, {188, 52}, {0, 0.5f});
    m.price_car_text = ui::MakeText(b.scene, "price_car_text", cost, priceRect, "", 30, TextAlign::MiddleCenter, palette::kAccent);
    m.price_track_text = ui::MakeText(b.scene, "price_track_text", cost, priceRect, "", 30, TextAlign::MiddleCenter,
                                      palette::kAccent);
    // The car's price is the one left visible, since the menu starts in the garage.
    m.price_track_text->gameObject().SetActive(false);

    // Each sound gets its own object at the root of the scene, named after the menu field that
    // refers to it, so switching panels does not touch it.
    auto sound = [&](const char* name, const char* clip) {
        auto& source = b.scene.CreateObject(name).Add<AudioSource>();
        source.clip = {clip};
        return Ref<AudioSource>(source);
    };
    m.BuySound = sound("BuySound", "buy");
    m.ErrorSound = sound("ErrorSound", "error");

    // The bar is 110 deep and its buttons are 64 high and centred, so they cover 23 to 87 above
    // the screen's bottom edge. The price tag's lower edge is at 100 and so clears them by 13.
    GameObject& strip = ui::MakePanel(b.scene, "bottom_panel", *b.canvas, Strip(false, 110), Color::Rgb(12, 15, 22, 0.6f));
    m.bottom_panel = strip;
    Text* label = nullptr;
    Button& customize = LabelledButton(b.scene, "customize_btn", strip, At(kLeftMiddle, {30, 0}, {230, 64}, {0, 0.5f}), &label);
    l.customize_txt = *label;
    m.customize_btn = customize.gameObject();
    Button& next = LabelledButton(b.scene, "next_mode_btn", strip, At(kRightMiddle, {-30, 0}, {230, 64}, {1, 0.5f}), &label,
                                  palette::kAccentDark, 28);
    next.OnClick(m, &MenuScript::NextMode_btn, "NextMode_btn");
    l.next_txt.push_back(*label);
    m.next_mode_btn = next.gameObject();
    Button& unlock = LabelledButton(b.scene, "unlock_car_btn", strip, At(kCenter, {0, 0}, {260, 64}), &label,
                                    palette::kAccentDark, 28);
    unlock.OnClick(m, &MenuScript::ShowBuyPanel_car, "ShowBuyPanel_car");
    l.unlock_car_txt = *label;
    m.unlock_car_btn = unlock.gameObject();
}

// Buttons of the bottom corners that the mode and track screens switch one by one.
void BuildScreenButtons(MenuBuild& b) {
    MenuScript& m = *b.menu;
    LanguageScript& l = *b.language;
    Text* label = nullptr;
    // The `left` flag mirrors anchor, offset and pivot together. The height of 55 is half the
    // 110-deep bottom bar, so these buttons land exactly where customize_btn and next_mode_btn sit
    // in that bar. The lambda writes the shared `label`, which is why each call is followed at
    // once by storing it.
    auto corner = [&](const char* name, bool left, void (MenuScript::*op)(), const char* opName, Color color) {
        Button& button = LabelledButton(b.scene, name, *b.canvas,
                                        At(left ? kBottomLeft : kBottomRight, {left ? 30.0f : -30.0f, -55}, {230, 64},
                                           {left ? 0.0f : 1.0f, 0.5f}),
                                        &label, color, 28);
        button.OnClick(m, op, opName);
        button.gameObject().SetActive(false);
        return Ref<GameObject>(button.gameObject());
    };
    m.back_garage_btn = corner("back_garage_btn", true, &MenuScript::BackGarage_btn, "BackGarage_btn", palette::kButton);
    // The back labels form one list, as they all show the same word; the settings' back button has
    // already added its own in BuildTopBar.
    l.back_txt.push_back(*label);
    m.back_mode_btn = corner("back_mode_btn", true, &MenuScript::BackMode_btn, "BackMode_btn", palette::kButton);
    l.back_txt.push_back(*label);
    m.next_track_btn = corner("next_track_btn", false, &MenuScript::NextTrack_btn, "NextTrack_btn", palette::kAccentDark);
    l.next_txt.push_back(*label);
}

// A round badge in the parent's top right corner: the corner radius of 20 is half the 40-pixel
// side, which turns the square into a circle. It starts hidden, and the caller stores the returned
// object so that it can be shown.
GameObject& CheckMark(MenuBuild& b, const std::string& name, GameObject& parent) {
    GameObject& mark = ui::MakePanel(b.scene, name, parent, At({1, 0}, {-12, 12}, {40, 40}, {1, 0}), palette::kGood);
    mark.Get<Panel>()->cornerRadius = 20;
    ui::MakeText(b.scene, name + "_sign", mark, Fill(), "\u2713", 28);
    mark.SetActive(false);
    return mark;
}

// Mode 1 goes to the left half with its own icon and badge; any other number takes the second set,
// so a third mode needs more than another call. The centres are 300 apart and the buttons 270
// wide, leaving 30 between them.
void ModeButton(MenuBuild& b, GameObject& panel, int mode, const LanguageTexts& title, const LanguageTexts& hint) {
    const float x = mode == 1 ? -150.0f : 150.0f;
    Button& button = ui::MakeButton(b.scene, "SelectMode_" + std::to_string(mode), panel, At(kCenter, {x, 30}, {270, 230}), "");
    button.OnClick(*b.menu, &MenuScript::SelectMode, mode, "SelectMode");
    GameObject& o = button.gameObject();
    // The contents stack from the top of the 230-high button: icon 26 to 96, title 108 to 144,
    // hint 148 to 208. The hint's box is the one to watch when a translation grows longer.
    ui::MakeImage(b.scene, o.name + "_icon", o, At(kTop, {0, 26}, {70, 70}, {0.5f, 0}), mode == 1 ? "steering_wheel" : "ring",
                  palette::kAccent);
    b.Localized(o.name + "_title", o, At(kTop, {0, 108}, {256, 36}, {0.5f, 0}), title, 24);
    b.Localized(o.name + "_hint", o, At(kTop, {0, 148}, {250, 60}, {0.5f, 0}), hint, 17);
    GameObject& mark = CheckMark(b, mode == 1 ? "easy_drift_ok" : "time_drift_ok", o);
    (mode == 1 ? b.menu->easy_drift_ok : b.menu->time_drift_ok) = mark;
}

// The track's picture from its data file; a file that does not read gives a plain card.
// The track's layout drawn from its own data: its centre line as a chain of dots on a
// field of the ground's colour, the start marked, fitted into the picture's rectangle.
void DrawLayout(Scene& scene, GameObject& picture, const TrackDefinition& def, Vec2 size) {
    // A definition without any sampled points leaves the picture as a plain field; the early
    // return also protects the call to front() further down.
    const TrackGeometry line = SampleTrackLine(def);
    if (line.samples.empty()) return;
    const Vec3 lo = line.boundsMin, hi = line.boundsMax;
    const float margin = 18;
    // One scale serves both axes so the shape is not distorted, and the smaller ratio wins so the
    // line fits both ways. With a 520 by 280 picture the margins leave 484 by 244; a track 400 by
    // 300 gives 1.21 and 0.81, so 0.81 is used. The lower limit of 1 avoids dividing by zero when
    // the line has no extent along an axis.
    const float scale = std::min((size.x - 2 * margin) / std::max(hi.x - lo.x, 1.0f),
                                 (size.y - 2 * margin) / std::max(hi.z - lo.z, 1.0f));
    // Splits the unused space evenly on both sides. In the same example the line is about 325 wide
    // and 244 high, so the offset is about 97 in x and 18, the bare margin, in y.
    const Vec2 offset{(size.x - (hi.x - lo.x) * scale) * 0.5f, (size.y - (hi.z - lo.z) * scale) * 0.5f};
    // World z grows towards the top of the picture while the picture's y grows downwards, so z is
    // measured back from its maximum: a point at hi.z lands on the top margin.
    auto at = [&](Vec3 p) { return Vec2{offset.x + (p.x - lo.x) * scale, offset.y + (hi.z - p.z) * scale}; };
    constexpr float kDotSpacingM = 9;
    // Turns the wanted distance between dots into a number of samples to skip, rounded down.
    // Samples 2 apart give 4.5, so every fourth is drawn, 8 apart. Samples further apart than 9
    // would give 0 and an endless loop, hence the minimum of 1; the 0.1 keeps a zero step out of
    // the division.
    const size_t step = std::max<size_t>(1, static_cast<size_t>(kDotSpacingM / std::max(line.stepM, 0.1f)));
    for (size_t i = 0; i < line.samples.size(); i += step)
        ui::MakeImage(scene, "layout_dot", picture, At({0, 0}, at(line.samples[i].position), {9, 9}, {0.5f, 0.5f}), "",
                      Color::Rgb(58, 60, 66));
    // The first sample marks the start. At 16 pixels against 9 the mark shows all round the
    // ordinary dot at the same spot.
    ui::MakeImage(scene, "layout_start", picture, At({0, 0}, at(line.samples.front().position), {16, 16}, {0.5f, 0.5f}),
                  "", palette::kAccent);
}

// Grass shares the final return with any value that has no case. There is no default label, so
// compilers that check switches can still point out a newly added theme that lacks a colour.
Color GroundLook(GroundTheme theme) {
    switch (theme) {
        case GroundTheme::Sand: return Color::Rgb(214, 186, 128);
        case GroundTheme::Snow: return Color::Rgb(226, 234, 244);
        case GroundTheme::AsphaltLot: return Color::Rgb(130, 134, 140);
        case GroundTheme::Grass: break;
    }
    return Color::Rgb(96, 150, 70);
}

// Makes one picture per track and appends it to Trackobj, so the position in that list is the
// track's index. A definition that fails to load still gets its card, grey and without a layout;
// skipping it would shift the indices of all later tracks.
void BuildTrackPreviews(MenuBuild& b, GameObject& card) {
    // The same numbers size the image and the area DrawLayout fits the line into, so the two
    // cannot drift apart.
    constexpr int kW = 520, kH = 280;
    for (int i = 0; i < kTrackCount; ++i) {
        // Declared inside the loop so that each track starts from a fresh definition and nothing
        // is carried over from the previous one when a load fails.
        TrackDefinition def;
        std::string error;
        const bool loaded = LoadTrackDefinition(TrackFile(i), def, error);
        const std::string name = "Trackobj_" + std::to_string(i);
        Image& picture = ui::MakeImage(b.scene, name, card, At(kTop, {0, 62}, {kW, kH}, {0.5f, 0}), "",
                                       loaded ? GroundLook(def.ground) : Color::Rgb(60, 60, 60));
        if (loaded) DrawLayout(b.scene, picture.gameObject(), def, {kW, kH});
        // Track indices start at 0 but players see numbers from 1, so track 0 is titled "1. " and
        // its name. Entry 0 is the Russian title and entry 1 the English one.
        LanguageTexts title = {std::to_string(i + 1) + ". " + def.name[0], std::to_string(i + 1) + ". " + def.name[1]};
        // The name is a child of the picture but hangs 8 pixels below it, so it appears and
        // disappears together with that picture.
        b.Localized(name + "_name", picture.gameObject(), At({0.5f, 1}, {0, 8}, {kW, 34}, {0.5f, 0}), title, 26);
        picture.gameObject().SetActive(i == 0);  // the screen opens on track 0, whose price it shows
        b.menu->Trackobj.push_back(picture.gameObject());
    }
}

}  // namespace

// The four builders share no local state, but their order fixes the order of the shared label
// lists: back_txt receives the settings, garage and mode labels in turn, and next_txt the garage's
// label before the mode screen's.
void BuildGarageUi(MenuBuild& b) {
    BuildTopBar(b);
    BuildStats(b);
    BuildCarButtons(b);
    BuildScreenButtons(b);
}

// The card starts hidden and is handed to the menu script. The numbers 1 and 2 are passed on to
// SelectMode unchanged, so they must agree with what the menu script takes as a mode.
void BuildModeScreen(MenuBuild& b) {
    GameObject& panel = Card(b, "panel_mode", *b.canvas, At(kCenter, {40, -10}, {640, 400}));
    b.menu->panel_mode = panel;
    // The title starts empty because it belongs to a field of the language script; the mode
    // buttons bring their own translations through Localized instead.
    b.language->select_mode_txt = ui::MakeText(b.scene, "select_mode_txt", panel, At(kTop, {0, 14}, {600, 44}, {0.5f, 0}),
                                               "", 32);
    ModeButton(b, panel, 1, mt::kModeFree, mt::kModeFreeHint);
    ModeButton(b, panel, 2, mt::kModeTime, mt::kModeTimeHint);
}

void BuildTrackScreen(MenuBuild& b) {
    MenuScript& m = *b.menu;
    LanguageScript& l = *b.language;
    // The group holds the card and the buttons below it, so the whole track screen is switched
    // through this one object. The back button is not among them: it comes from BuildScreenButtons
    // and is switched separately.
    GameObject& screen = Group(b.scene, "track_panel_drift", *b.canvas);
    screen.SetActive(false);
    m.track_panel_drift = screen;
    GameObject& card = ui::MakePanel(b.scene, "track_card", screen, At(kCenter, {40, -22}, {600, 440}));
    b.Localized("track_title", card, At(kTop, {0, 12}, {560, 40}, {0.5f, 0}), mt::kChooseTrack, 30);
    BuildTrackPreviews(b, card);
    // With the pivot on its right side and an offset of -14, the arrow stands outside the card, 14
    // pixels off its left edge. The next arrow mirrors this on the right.
    m.prev_track = ArrowButton(b.scene, "prev_track", card, At(kLeftMiddle, {-14, 10}, {64, 100}, {1, 0.5f}), "arrow_left")
                       .gameObject();
    b.scene.Find("prev_track")->Get<Button>()->OnClick(m, &MenuScript::PrevTrack, "PrevTrack");
    m.next_track = ArrowButton(b.scene, "next_track", card, At(kRightMiddle, {14, 10}, {64, 100}, {0, 0.5f}), "arrow_right")
                       .gameObject();
    b.scene.Find("next_track")->Get<Button>()->OnClick(m, &MenuScript::NextTrack, "NextTrack");

    Text* label = nullptr;
    // The 23 equals (110 - 64) / 2, the space below a 64-high button centred in the bottom bar,
    // which is how unlock_car_btn is placed.
    Button& unlock = LabelledButton(b.scene, "unlock_track_btn", screen, At(kBottom, {0, -23}, {260, 64}), &label,
                                    palette::kAccentDark, 28);
    unlock.OnClick(m, &MenuScript::ShowBuyPanel_track, "ShowBuyPanel_track");
    l.unlock_track_txt = *label;
    m.unlock_track_btn = unlock.gameObject();
    // Takes the same rectangle as next_track_btn of the mode screen, so the way forward stays in
    // one place from screen to screen. It starts hidden while the unlock button does not.
    Button& play = LabelledButton(b.scene, "play_btn", screen, At(kBottomRight, {-30, -55}, {230, 64}, {1, 0.5f}), &label,
                                  palette::kGood, 30);
    play.OnClick(m, &MenuScript::PlayGame, "PlayGame");
    l.start_txt = *label;
    m.play_btn = play.gameObject();
    play.gameObject().SetActive(false);
}

void BuildBuyPanels(MenuBuild& b) {
    MenuScript& m = *b.menu;
    LanguageScript& l = *b.language;
    // One row describes a whole confirmation panel: object names, the handlers for yes and no, and
    // the addresses of the fields to fill. The fields are pointers so that the loop can assign
    // straight into the menu and language scripts. Handler names double as object names and must
    // match the methods beside them.
    struct BuyPanel {
        const char* panel;
        const char* price;
        void (MenuScript::*yes)();
        const char* yesName;
        void (MenuScript::*no)();
        const char* noName;
        Ref<Text>* title;
        Ref<Text>* priceField;
        Ref<GameObject>* panelField;
    };
    const BuyPanel panels[] = {
        {"buy_car_panel", "car_price", &MenuScript::BuyCar, "BuyCar", &MenuScript::Close_buy_cars, "Close_buy_cars",
         &l.title_buy_car_txt, &m.car_price, &m.buy_car_panel},
        {"buy_track_panel", "track_price", &MenuScript::Buy_Track, "Buy_Track", &MenuScript::Close_buy_tracks,
         "Close_buy_tracks", &l.title_buy_track_txt, &m.track_price, &m.buy_track_panel},
    };
    for (const BuyPanel& s : panels) {
        // Each panel is modal and starts hidden. The title and the price are created empty: the
        // title is for the language script to fill, the price for the menu script.
        GameObject& panel = ModalCard(b, s.panel, *b.canvas, At(kCenter, {0, 0}, {500, 270}));
        *s.panelField = panel;
        *s.title = ui::MakeText(b.scene, std::string(s.panel) + "_title", panel, At(kTop, {0, 20}, {460, 44}, {0.5f, 0}), "", 30);
        *s.priceField = ui::MakeText(b.scene, s.price, panel, At(kCenter, {0, -6}, {460, 56}), "", 40, TextAlign::MiddleCenter,
                                     palette::kAccent);
        Text* label = nullptr;
        Button& yes = LabelledButton(b.scene, s.yesName, panel, At(kBottom, {-110, -24}, {190, 60}, {0.5f, 1}), &label,
                                     palette::kGood, 28);
        yes.OnClick(m, s.yes, s.yesName);
        // Both panels add to the same yes and no lists, so a change of language can reach all of
        // these labels through two lists.
        l.yes_txt.push_back(*label);
        Button& no = LabelledButton(b.scene, s.noName, panel, At(kBottom, {110, -24}, {190, 60}, {0.5f, 1}), &label,
                                    palette::kButton, 28);
        no.OnClick(m, s.no, s.noName);
        l.no_txt.push_back(*label);
    }
    GameObject& broke = ModalCard(b, "panel_not_money", *b.canvas, At(kCenter, {0, 0}, {460, 250}));
    // ModalCard takes no colour, so the warning's dark red is set on the panel afterwards.
    broke.Get<Panel>()->color = Color::Rgb(60, 20, 24, 0.96f);
    m.panel_not_money = broke;
    b.Localized("panel_not_money_text", broke, At(kTop, {0, 26}, {420, 110}, {0.5f, 0}), mt::kNotEnoughMoney, 26);
    Text* label = nullptr;
    Button& ok = LabelledButton(b.scene, "Close_panel_not_money", broke, At(kBottom, {0, -24}, {200, 60}, {0.5f, 1}), &label);
    ok.OnClick(m, &MenuScript::Close_panel_not_money, "Close_panel_not_money");
    l.more_texts.push_back({*label, mt::kOk});
}

// Builds the settings card with three tabs over three pages that share one rectangle. The tab
// buttons call the options component in b.tabs, while sound and quality go to the menu script and
// the language buttons to the language script.
void BuildSettings(MenuBuild& b) {
    MenuScript& m = *b.menu;
    LanguageScript& l = *b.language;
    GameObject& panel = Card(b, "options_panel", *b.canvas, At(kCenter, {0, 10}, {660, 420}));
    m.options_panel = panel;
    Text* label = nullptr;
    const LanguageTexts* tabNames[] = {&mt::kTabGeneral, &mt::kTabGraphics, &mt::kTabLanguage};
    // Tabs are numbered from 1, so the names are read at tab - 1. The term tab - 2 centres the
    // row: offsets of -210, 0 and 210 with buttons 196 wide leave gaps of 14.
    for (int tab = 1; tab <= 3; ++tab) {
        Button& button = LabelledButton(b.scene, "selectOptions_" + std::to_string(tab), panel,
                                        At(kTop, {static_cast<float>(tab - 2) * 210, 18}, {196, 52}, {0.5f, 0}), &label);
        button.OnClick(*b.tabs, &options::selectOptions, tab, "selectOptions");
        l.more_texts.push_back({*label, *tabNames[tab - 1]});
    }
    // The lambda returns std::ref because its deduced return type would otherwise be a plain
    // GameObject, and the calls below need the object in the scene rather than a copy. The page
    // covers 86 to 400 of the 420-high card, below the tabs that end at 70.
    auto page = [&](const char* name) {
        GameObject& p = ui::MakePanel(b.scene, name, panel, At(kTop, {0, 86}, {620, 314}, {0.5f, 0}), Color::Rgb(26, 31, 44, 0.9f));
        return std::ref(p);
    };
    GameObject& general = page("general");
    GameObject& graph = page("graph");
    GameObject& lang = page("lang");
    b.tabs->general = general;
    b.tabs->graph = graph;
    b.tabs->lang = lang;
    // The general page is left active, so the settings open on the first tab.
    graph.SetActive(false);
    lang.SetActive(false);

    l.enable_sound_txt = ui::MakeText(b.scene, "enable_sound_txt", general, At(kCenter, {-105, 0}, {260, 48}), "", 28,
                                      TextAlign::MiddleRight);
    auto& toggle = b.scene.CreateObject("audioToggle", general).Add<Toggle>();
    toggle.rect = At(kCenter, {90, 0}, {90, 48});
    // Set before the handler is attached, so building the screen cannot trigger UpdateAudio.
    toggle.isOn = true;
    toggle.OnValueChanged(m, &MenuScript::UpdateAudio, "UpdateAudio");
    m.audioToggle = toggle;

    // Ordered from lowest to highest quality, because button q fills entry q - 1 and passes q to
    // the menu script. Reordering the array would put the wrong caption on a quality level.
    Ref<Text>* qualityLabels[] = {&l.very_low_txt, &l.low_txt, &l.medium_txt, &l.high_txt, &l.ultra_txt};
    for (int q = 1; q <= 5; ++q) {
        // Five rows at a pitch of 58 start at 14, so the last one covers 246 to 296 of the
        // 314-high page; a sixth would not fit.
        Button& button = LabelledButton(b.scene, "SelectQualityGame_" + std::to_string(q), graph,
                                        At(kTop, {0, 14 + static_cast<float>(q - 1) * 58}, {320, 50}, {0.5f, 0}), &label);
        button.OnClick(m, &MenuScript::SelectQualityGame, q, "SelectQualityGame");
        *qualityLabels[q - 1] = *label;
    }
    // Each language is written in its own words and stays out of the language script, so a player
    // can find it whatever language is active. The position in the array is the id given to
    // SelectLanguage: 0 Russian, 1 English.
    const char* languageNames[] = {"Русский", "English"};
    for (int id = 0; id <= 1; ++id) {
        Button& button = ui::MakeButton(b.scene, "SelectLanguage_" + std::to_string(id), lang,
                                        At(kCenter, {id == 0 ? -130.0f : 130.0f, 0}, {230, 70}), languageNames[id]);
        button.OnClick(*b.language, &LanguageScript::SelectLanguage, id, "SelectLanguage");
    }
}

// Creates empty labels for the customize fields of the language script and keeps them under one
// hidden group. They all lie on the same spot in the centre, so they have to be laid out before
// the group can be shown.
void BuildCustomizeLabels(MenuBuild& b) {
    LanguageScript& l = *b.language;
    GameObject& windows = Group(b.scene, "customize_windows", *b.canvas);
    windows.SetActive(false);
    auto label = [&](const std::string& name) { return Ref<Text>(ui::MakeText(b.scene, name, windows, At(kCenter, {}, {200, 30}), "")); };
    l.color_txt = label("color_txt");
    l.color_rims_txt = label("color_rims_txt");
    for (int i = 0; i < 5; ++i) l.upgrade_txt.push_back(label("upgrade_txt_" + std::to_string(i)));
    // These four join the lists that BuildStats also fills, so one assignment per list entry can
    // serve the garage and this group alike.
    l.speed_txt.push_back(label("speed_txt_1"));
    l.brake_txt.push_back(label("brake_txt_1"));
    l.enginerpm_txt.push_back(label("enginerpm_txt_1"));
    l.enginetorque_txt.push_back(label("enginetorque_txt_1"));
}

namespace {

// The first start asks for the language before anything else; each language is offered
// under its own name.
void BuildLanguageChoice(MenuBuild& b) {
    GameObject& panel = ModalCard(b, "select_language", *b.canvas, At(kCenter, {0, 0}, {600, 250}));
    b.inGame->select_language = panel;
    // No language has been chosen at this point, so the title is fixed text in both languages.
    ui::MakeText(b.scene, "select_language_title", panel, At(kTop, {0, 24}, {560, 44}, {0.5f, 0}), "Язык · Language", 32);
    const char* names[] = {"Русский", "English"};
    for (int id = 0; id <= 1; ++id) {
        Button& button = ui::MakeButton(b.scene, "SelectLanguage_" + std::to_string(id), panel,
                                        At(kBottom, {id == 0 ? -130.0f : 130.0f, -34}, {230, 70}, {0.5f, 1}), names[id],
                                        palette::kAccentDark, nullptr, 28);
        // Each button carries two handlers: this one sets the language, and the next tells the
        // in-game script that a choice was made. They are added in that order.
        button.OnClick(*b.language, &LanguageScript::SelectLanguage, id, "SelectLanguage");
        button.OnClick(*b.inGame, &InGame::SelectPanel, "SelectPanel");
    }
}

}  // namespace

// Builds the panels for a new player: language choice, welcome, hint and test drive offer. All of
// them start hidden; the last three are handed to the quest manager and the language choice to the
// in-game script. The hint is a plain card, not a modal one, so the garage stays usable while it
// is open.
void BuildFirstStart(MenuBuild& b) {
    BuildLanguageChoice(b);
    Quest_Manager& q = *b.quest;
    GameObject& welcome = ModalCard(b, "Welcome", *b.canvas, At(kCenter, {0, 0}, {720, 330}));
    q.Welcome = welcome;
    b.Localized("Welcome_title", welcome, At(kTop, {0, 24}, {680, 50}, {0.5f, 0}), mt::kWelcomeTitle, 34);
    b.Localized("Welcome_text", welcome, At(kTop, {0, 96}, {680, 110}, {0.5f, 0}), mt::kWelcomeBody, 23);
    Text* label = nullptr;
    Button& close = LabelledButton(b.scene, "ClosePanel", welcome, At(kBottom, {0, -26}, {230, 62}, {0.5f, 1}), &label,
                                   palette::kAccentDark, 28);
    close.OnClick(q, &Quest_Manager::ClosePanel, "ClosePanel");
    b.language->more_texts.push_back({*label, mt::kOk});

    // Right, above the bottom bar: clear of every screen's cards and buttons.
    GameObject& hint = Card(b, "panel_select", *b.canvas, At({1, 1}, {-12, -122}, {280, 150}, {1, 1}));
    q.panel_select = hint;
    // The hint is tightly packed: the title covers 8 to 38, the text 40 to 100, and the button
    // below starts at 100 in the 150-high card.
    b.Localized("panel_select_title", hint, At({0, 0}, {16, 8}, {248, 30}, {0, 0}), mt::kHintTitle, 22, TextAlign::MiddleLeft);
    b.Localized("panel_select_text", hint, At({0, 0}, {16, 40}, {248, 60}, {0, 0}), mt::kHintBody, 16, TextAlign::MiddleLeft);
    // The switch sits on the hint and targets that same object, so the OK button can close it
    // without a method in the quest manager.
    auto& hideHint = hint.Add<PanelSwitch>();
    hideHint.target = hint;
    Button& gotIt = LabelledButton(b.scene, "panel_select_ok", hint, At(kBottomRight, {-12, -10}, {124, 40}, {1, 1}), &label);
    gotIt.OnClick(hideHint, &PanelSwitch::Hide, "Hide");
    b.language->more_texts.push_back({*label, mt::kOk});

    GameObject& offer = ModalCard(b, "Test_drive", *b.canvas, At(kCenter, {0, 0}, {560, 270}));
    q.Test_drive = offer;
    b.Localized("Test_drive_title", offer, At(kTop, {0, 22}, {520, 46}, {0.5f, 0}), mt::kTestDriveTitle, 32);
    b.Localized("Test_drive_text", offer, At(kTop, {0, 80}, {520, 70}, {0.5f, 0}), mt::kTestDriveBody, 23);
    Button& yes = LabelledButton(b.scene, "Yes_test", offer, At(kBottom, {-110, -24}, {190, 60}, {0.5f, 1}), &label,
                                 palette::kGood, 28);
    yes.OnClick(q, &Quest_Manager::Yes_test, "Yes_test");
    // Yes and no here take their words from the language script's own strings rather than from
    // menu_texts, and are registered in more_texts, not in the lists used by the buy panels.
    b.language->more_texts.push_back({*label, b.language->yes_str});
    auto& hideOffer = offer.Add<PanelSwitch>();
    hideOffer.target = offer;
    // Declining just hides the offer through its own PanelSwitch; only accepting goes to the quest
    // manager.
    Button& no = LabelledButton(b.scene, "Test_drive_no", offer, At(kBottom, {110, -24}, {190, 60}, {0.5f, 1}), &label);
    no.OnClick(hideOffer, &PanelSwitch::Hide, "Hide");
    b.language->more_texts.push_back({*label, b.language->no_str});
}

// The background, the caption and the progress bar are three separate children of the canvas, each
// hidden by itself. Showing the background alone does not bring up the other two, so whoever
// starts a load has to switch on each part it wants.
void BuildLoadingScreen(MenuBuild& b) {
    MenuScript& m = *b.menu;
    GameObject& background = ui::MakePanel(b.scene, "panel_background", *b.canvas, Fill(), Color::Rgb(10, 12, 18));
    // Rounded corners would let the garage show through at the corners of the screen.
    background.Get<Panel>()->cornerRadius = 0;
    background.Get<Panel>()->modal = true;  // nothing behind the loading screen can be pressed
    background.SetActive(false);
    m.panel_background = background;
    // The quest manager refers to the same background as the menu script, so both ways of starting
    // a race can cover the menu with it.
    b.quest->loading = background;
    Text& loading = b.Localized("loading", *b.canvas, At(kCenter, {0, -40}, {600, 60}), mt::kLoading, 40);
    loading.gameObject().SetActive(false);
    m.loading = loading.gameObject();
    GameObject& holder = Group(b.scene, "slider_obj", *b.canvas);
    holder.SetActive(false);
    m.slider_obj = holder;
    auto& bar = b.scene.CreateObject("slider", holder).Add<Slider>();
    bar.rect = At(kCenter, {0, 30}, {640, 28});
    // The bar reports progress and must not be dragged by the player.
    bar.interactable = false;
    m.slider = bar;
    m.progressText = ui::MakeText(b.scene, "progressText", holder, At(kCenter, {0, 76}, {300, 44}), "0%", 30);
}

}  // namespace cs

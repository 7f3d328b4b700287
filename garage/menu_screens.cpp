// The menu's screens: the garage's bars (top, bottom, the price tag, the stat bars and the
// car arrows), the mode screen and the track screen. Which of their objects a screen shows
// is the screen table's business (menu_screen_table.cpp); here everything is built once.
#include <algorithm>
#include <memory>
#include <tuple>

#include "garage/localized_ui.h"
#include "garage/menu_build.h"
#include "menu/car_carousel.h"
#include "menu/car_nameplate.h"
#include "menu/garage_settings.h"
#include "menu/garage_shop.h"
#include "menu/mode_screen.h"
#include "menu/track_list.h"
#include "profile/money.h"
#include "track/track_definition.h"
#include "track/track_geometry.h"
#include "track/track_scene.h"

namespace cs {

namespace {

using ui::At;
using ui::Fill;
using ui::Sized;
namespace palette = ui::palette;
namespace style = ui::style;
namespace mt = menu_texts;

using ui::kBarButton;
using ui::kCenter;
constexpr Vec2 kLeftMiddle{0, 0.5f}, kRightMiddle{1, 0.5f}, kTopRight{1, 0};
constexpr Vec2 kBottom{0.5f, 1};
// A phone held sideways has no room for the title over the car's nameplate.
constexpr float kTitleScreenPt = 500;

// The top bar: settings on the left, the store links in the middle, the wallet on the right,
// in one row, so that on a phone, where every button is a thumb's size, they push each other
// along rather than overlap. The title and nameplate hang under it, however tall it grows.
void BuildTopBar(MenuBuild& b) {
    MenuScript& m = *b.menu;
    LanguageScript& l = *b.language;
    Container& top = ui::Group(b.scene, "garage_top", *b.canvas, ui::Strip(true, 0), LayoutKind::Column, 6);
    top.across = LayoutAlign::Fill;
    GameObject& bar =
        ui::MakePanel(b.scene, "top_panel", top.gameObject(), Sized({0, 64}), Color::Rgb(12, 15, 22, 0.82f));
    ui::Arrange(bar, LayoutKind::Row, 12, Insets::Sides(14, 9));
    m.top_panel = bar;
    Container& under = ui::Group(b.scene, "garage_under_bar", top.gameObject(), Sized({}), LayoutKind::Stack);
    b.underBar = &under.gameObject();
    Container& heading = ui::Group(b.scene, "garage_heading", under.gameObject(), At({0.5f, 0}, {}, {}, {0.5f, 0}),
                                   LayoutKind::Column, 6);
    heading.across = LayoutAlign::Center;
    b.heading = &heading.gameObject();
    auto space = [&](const char* name) { ui::Group(b.scene, name, bar, Sized({}), LayoutKind::Row).flex = 1; };

    Container& left = ui::Group(b.scene, "top_left", bar, Sized({}), LayoutKind::Row, 12);
    GarageSettings& s = *b.settings;
    Button& settings = ui::MakeButton(b.scene, "setting_btn", left.gameObject(), Sized({150, 46}), "");
    settings.OnClick(CS_OP(s, Options));
    b.Localize(ui::LabelOf(settings), mt::kSettings);
    ui::WithIcon(b.scene, settings, "settings");
    s.setting_btn = settings.gameObject();
    Button& back = ui::MakeButton(b.scene, l, "back_setting_btn", left.gameObject(), Sized({150, 46}),
                                  CS_TEXT(back_txt), style::kPlain, CS_OP(s, BackOptions));
    ui::WithIcon(b.scene, back, "back");
    s.back_setting_btn = back.gameObject();

    space("top_space_left");
    Container& middle = ui::Group(b.scene, "top_middle", bar, Sized({}), LayoutKind::Row, 16);
    ui::OpButton(b.scene, l, middle.gameObject(), Sized({150, 44}), CS_OP(m, more_rate_games_btn), 1,
                 CS_TEXT(more_games_txt), style::kSmall);
    ui::OpButton(b.scene, l, middle.gameObject(), Sized({150, 44}), CS_OP(m, more_rate_games_btn), 2,
                 CS_TEXT(rate_game_txt), style::kSmall);

    space("top_space_right");
    Container& right = ui::Group(b.scene, "top_right", bar, Sized({}), LayoutKind::Row, 12);
    // The free-money offer comes with the rewards screen; its button waits hidden.
    ui::MakeButton(b.scene, l, "free_money_btn", right.gameObject(), Sized({190, 44}), CS_TEXT(free_money_txt))
        .gameObject()
        .SetActive(false);
    GameObject& wallet = ui::MakePanel(b.scene, "wallet", right.gameObject(), Sized({190, 46}), palette::kButton);
    Container& figures = ui::Arrange(wallet, LayoutKind::Row, 6, Insets::Sides(12, 0));
    figures.along = LayoutAlign::End;
    ui::Icon(b.scene, "money_icon", wallet, Sized({30, 30}), "money", palette::kGood);
    auto& money = b.scene.CreateObject("Money").Add<Money>();
    money.money_text = ui::MakeText(b.scene, "money_text", wallet, Sized({120, 40}), "", 28, TextAlign::MiddleRight);
    ui::MakeText(b.scene, "money_sign", wallet, Sized({20, 40}), "$", 28, TextAlign::MiddleRight, palette::kAccent);
}

// The car's stat bars: a label over each bar, in a card on the left.
void BuildStats(MenuBuild& b) {
    CarCarousel& c = *b.carousel;
    LanguageScript& l = *b.language;
    // Over the quick race buttons, in one column above the bottom bar: a larger text size or
    // a phone's thumb-sized buttons grow it upwards, where the top bar leaves room.
    Container& left =
        ui::Group(b.scene, "garage_left", *b.canvas, At({0, 1}, {18, -116}, {}, {0, 1}), LayoutKind::Column, 10);
    left.across = LayoutAlign::Start;
    b.leftColumn = &left.gameObject();
    GameObject& card =
        ui::MakePanel(b.scene, "stats", left.gameObject(), Sized({332, 0}), Color::Rgb(16, 20, 30, 0.72f));
    Container& column = ui::Arrange(card, LayoutKind::Column, 4, Insets::All(18));
    column.across = LayoutAlign::Fill;
    b.stats = &card;
    b.Localized("stats_title", card, Sized({296, 36}), mt::kStats, 24, TextAlign::MiddleLeft);
    // Each bar's label fills one of LanguageScript's fields: a single one, or the first of a
    // pair (the customize windows hold the second).
    struct Bar {
        const char* name;
        Ref<Slider> CarCarousel::*bar;
        LanguageScript::Slot label;
    };
    const Bar bars[] = {{"VehicleSpeed", &CarCarousel::VehicleSpeed, CS_TEXT(speed_txt)},
                        {"VehiclePower", &CarCarousel::VehiclePower, CS_TEXT(power_txt)},
                        {"VehicleEngineTorque", &CarCarousel::VehicleEngineTorque, CS_TEXT(enginetorque_txt)},
                        {"VehicleEngineRPM", &CarCarousel::VehicleEngineRPM, CS_TEXT(enginerpm_txt)},
                        {"VehicleBrake", &CarCarousel::VehicleBrake, CS_TEXT(brake_txt)},
                        {"VehicleWeight", &CarCarousel::VehicleWeight, CS_TEXT(weight_txt)}};
    // Each label beside its bar, the bars lined up: six rows of both stacked would not fit a
    // phone's height.
    Container& grid = ui::Group(b.scene, "stats_bars", card, Sized({}), LayoutKind::Grid, 5);
    grid.columns = 2;
    grid.across = LayoutAlign::Fill;
    for (const Bar& row : bars) {
        ui::MakeText(b.scene, l, grid.gameObject(), Sized({0, 30}), row.label, 19, TextAlign::MiddleLeft,
                     palette::kMuted)
            .wrap = false;
        auto& bar = b.scene.CreateObject(row.name, grid.gameObject()).Add<Slider>();
        bar.rect = Sized({130, 22});
        bar.interactable = false;
        bar.raycastTarget = false;
        c.*(row.bar) = bar;
    }
}

// The game's title over the car screens: a steering wheel turned against the slide, and the
// name in two tones. The carousel shows it on the car screens only.
void BuildTitle(MenuBuild& b) {
    Container& title = ui::Group(b.scene, "game_title", *b.heading, Sized({}), LayoutKind::Row, 10);
    title.needsScreenHeightPt = kTitleScreenPt;
    GameObject& mark =
        ui::Icon(b.scene, "game_title_mark", title.gameObject(), Sized({44, 44}), "steering_wheel", palette::kAccent)
            .gameObject();
    mark.transform.localRotation = Quat::Euler(0, 0, -24);
    const Font bold{"DejaVuSans-Bold"};
    GameObject& name =
        ui::Group(b.scene, "game_title_name", title.gameObject(), Sized({}), LayoutKind::Row).gameObject();
    for (const auto& [part, word, color] : {std::tuple{"game_title_counter", "COUNTER", palette::kText},
                                            std::tuple{"game_title_steer", "STEER", palette::kAccent}}) {
        Text& text = ui::MakeText(b.scene, part, name, Sized({}), word, 38, TextAlign::MiddleLeft, color);
        text.font = bold;
        text.wrap = false;
    }
    b.carousel->title = title.gameObject();
}

// The car's name and character, over the car on display, under the title.
void BuildNameplate(MenuBuild& b) {
    GameObject& plate =
        ui::MakePanel(b.scene, "car_nameplate", *b.heading, Sized({560, 0}), Color::Rgb(16, 20, 30, 0.6f));
    ui::Arrange(plate, LayoutKind::Column, 0, Insets::Sides(16, 6));
    auto& nameplate = plate.Add<CarNameplate>();
    nameplate.names = mt::CarNames();
    nameplate.lines = mt::CarLines();
    nameplate.car_name_text = b.Localized("car_name_text", plate, Sized({528, 40}), {}, 30);
    nameplate.car_line_text = b.Localized("car_line_text", plate, Sized({528, 28}), {}, 18);
    nameplate.car_line_text->color = palette::kMuted;
    // One line: where the screen's smallest text is too wide for it, the plate widens rather
    // than grows down into the stat bars.
    nameplate.car_line_text->wrap = false;
    nameplate.car_line_text->fit = TextFit::Shrink;
    b.nameplate = &plate;
}

void BuildCarArrows(MenuBuild& b) {
    MenuScript& m = *b.menu;
    Button& prev =
        ui::IconButton(b.scene, "prev_car", *b.canvas, At(kLeftMiddle, {420, 0}, {76, 112}, {0, 0.5f}), "arrow_left");
    prev.OnClick(CS_OP(*b.carousel, PrevCar));
    m.prev_car = prev.gameObject();
    Button& next =
        ui::IconButton(b.scene, "next_car", *b.canvas, At(kRightMiddle, {-24, 0}, {76, 112}, {1, 0.5f}), "arrow_right");
    next.OnClick(CS_OP(*b.carousel, NextCar));
    m.next_car = next.gameObject();
}

// The price tag: the car's price in the garage, the track's on the track screen. It stays
// on screen while a buy confirmation is open, so the price is held by the tag itself.
void BuildPriceTag(MenuBuild& b) {
    GarageShop& m = *b.shop;
    GameObject& tag = ui::MakePanel(b.scene, "Cost", *b.canvas, At(kBottom, {0, -120}, {230, 60}, {0.5f, 1}),
                                    Color::Rgb(16, 20, 30, 0.9f));
    Container& row = ui::Arrange(tag, LayoutKind::Row, 10, Insets::Sides(12, 0));
    row.along = LayoutAlign::Center;
    m.Cost = tag;
    ui::MakeImage(b.scene, "Cost_icon", tag, Sized({34, 34}), "money", palette::kAccent);
    for (Ref<Text>* price : {&m.price_car_text, &m.price_track_text}) {
        Text& text = ui::MakeText(b.scene, price == &m.price_car_text ? "price_car_text" : "price_track_text", tag,
                                  Sized({170, 52}), "", 30, TextAlign::MiddleCenter, palette::kAccent);
        text.wrap = false;
        *price = text;
    }
    m.price_track_text->gameObject().SetActive(false);

    auto sound = [&](const char* name, const char* clip) {
        auto& source = b.scene.CreateObject(name).Add<AudioSource>();
        source.clip = {clip};
        return Ref<AudioSource>(source);
    };
    m.BuySound = sound("BuySound", "buy");
    m.ErrorSound = sound("ErrorSound", "error");
}

// The bottom bar: the way back on the left, the way on at the right, the purchase in the
// middle; each screen shows its own.
void BuildBottomBar(MenuBuild& b) {
    MenuScript& m = *b.menu;
    LanguageScript& l = *b.language;
    GameObject& bar =
        ui::MakePanel(b.scene, "bottom_panel", *b.canvas, ui::Strip(false, 110), Color::Rgb(12, 15, 22, 0.6f));
    ui::Arrange(bar, LayoutKind::Stack, 0, Insets::Sides(30, 0));
    m.bottom_panel = bar;
    const UiRect left = At(kLeftMiddle, {}, kBarButton), right = At(kRightMiddle, {}, kBarButton),
                 middle = At(kCenter, {}, {260, 64});

    // Each button: its label's field of the table, its operation and the field it fills.
    auto button = [&](const char* name, UiRect rect, const LanguageScript::Slot& label, ui::ButtonStyle look,
                      auto op) -> GameObject& {
        return ui::MakeButton(b.scene, l, name, bar, rect, label, look, op).gameObject();
    };
    auto backButton = [&](const char* name, auto op) -> GameObject& {
        Button& made = ui::MakeButton(b.scene, l, name, bar, left, CS_TEXT(back_txt), style::kBack, op);
        ui::WithIcon(b.scene, made, "back");
        return made.gameObject();
    };
    m.customize_btn = ui::MakeButton(b.scene, l, "customize_btn", bar, left, CS_TEXT(customize_txt)).gameObject();
    b.modes->back_garage_btn = backButton("back_garage_btn", CS_OP(*b.modes, BackGarage_btn));
    b.trackList->back_mode_btn = backButton("back_mode_btn", CS_OP(*b.trackList, BackMode_btn));
    b.shop->unlock_car_btn =
        button("unlock_car_btn", middle, CS_TEXT(unlock_car_txt), style::kPrimary, CS_OP(*b.shop, ShowBuyPanel_car));
    b.shop->unlock_track_btn = button("unlock_track_btn", middle, CS_TEXT(unlock_track_txt), style::kPrimary,
                                      CS_OP(*b.shop, ShowBuyPanel_track));
    m.next_mode_btn = button("next_mode_btn", right, CS_TEXT(next_txt), style::kPrimary, CS_OP(*b.modes, NextMode_btn));
    b.modes->next_track_btn =
        button("next_track_btn", right, CS_TEXT(next_txt), style::kPrimary, CS_OP(*b.trackList, NextTrack_btn));
    b.trackList->play_btn =
        button("play_btn", right, CS_TEXT(start_txt), {palette::kGood, 30}, CS_OP(*b.trackList, PlayGame));
}

GameObject& CheckMark(MenuBuild& b, const std::string& name, GameObject& parent) {
    GameObject& mark = ui::MakePanel(b.scene, name, parent, At(kTopRight, {-12, 12}, {40, 40}, {1, 0}), palette::kGood);
    mark.Get<Panel>()->cornerRadius = 20;
    ui::MakeText(b.scene, name + "_sign", mark, Fill(), "\u2713", 28);
    return mark;
}

// A mode's card: its icon, name and rule, and the mark once it is chosen.
void ModeButton(MenuBuild& b, GameObject& row, int mode, const LanguageTexts& title, const LanguageTexts& hint) {
    Button& button = ui::CardButton(b.scene, "SelectMode_" + std::to_string(mode), row, Sized({270, 230}));
    button.OnClick(CS_OP(*b.modes, SelectMode), mode);
    GameObject& o = button.gameObject();
    ui::Arrange(o, LayoutKind::Stack);
    Container& face = ui::Group(b.scene, o.name + "_face", o, Fill(), LayoutKind::Column, 8, Insets::All(16));
    face.along = LayoutAlign::Center;
    ui::MakeImage(b.scene, o.name + "_icon", face.gameObject(), Sized({70, 70}), mode == 1 ? "steering_wheel" : "ring",
                  palette::kAccent);
    b.Localized(o.name + "_title", face.gameObject(), Sized({238, 34}), title, 24).wrap = false;
    b.Localized(o.name + "_hint", face.gameObject(), Sized({238, 44}), hint, 17);
    GameObject& mark = CheckMark(b, mode == 1 ? "easy_drift_ok" : "time_drift_ok", o);
    (mode == 1 ? b.modes->easy_drift_ok : b.modes->time_drift_ok) = mark;
}

// The track's layout drawn from its own data: its centre line as a chain of dots on a
// field of the ground's colour, the start marked, fitted into the picture's rectangle.
void DrawLayout(Scene& scene, GameObject& picture, const TrackDefinition& def, Vec2 size) {
    const TrackGeometry line = SampleTrackLine(def);
    if (line.samples.empty()) return;
    const Vec3 lo = line.boundsMin, hi = line.boundsMax;
    const float margin = 18;
    const float scale = std::min((size.x - 2 * margin) / std::max(hi.x - lo.x, 1.0f),
                                 (size.y - 2 * margin) / std::max(hi.z - lo.z, 1.0f));
    const Vec2 offset{(size.x - (hi.x - lo.x) * scale) * 0.5f, (size.y - (hi.z - lo.z) * scale) * 0.5f};
    auto at = [&](Vec3 p) { return Vec2{offset.x + (p.x - lo.x) * scale, offset.y + (hi.z - p.z) * scale}; };
    constexpr float kDotSpacingM = 9;
    const size_t step = std::max<size_t>(1, static_cast<size_t>(kDotSpacingM / std::max(line.stepM, 0.1f)));
    for (size_t i = 0; i < line.samples.size(); i += step)
        ui::MakeImage(scene, "layout_dot", picture, At({0, 0}, at(line.samples[i].position), {9, 9}, {0.5f, 0.5f}), "",
                      Color::Rgb(58, 60, 66));
    ui::MakeImage(scene, "layout_start", picture, At({0, 0}, at(line.samples.front().position), {16, 16}, {0.5f, 0.5f}),
                  "", palette::kAccent);
}

Color GroundLook(GroundTheme theme) {
    switch (theme) {
        case GroundTheme::Sand: return Color::Rgb(214, 186, 128);
        case GroundTheme::Snow: return Color::Rgb(226, 234, 244);
        case GroundTheme::AsphaltLot: return Color::Rgb(130, 134, 140);
        case GroundTheme::Grass: break;
    }
    return Color::Rgb(96, 150, 70);
}

// One preview per track, stacked; the screen shows the one on show. A file that does not
// read gives a plain card.
void BuildTrackPreviews(MenuBuild& b, GameObject& stack) {
    constexpr Vec2 kPicture{520, 280};
    for (int i = 0; i < kTrackCount; ++i) {
        TrackDefinition def;
        std::string error;
        const bool loaded = LoadTrackDefinition(TrackFile(i), def, error);
        const std::string name = "Trackobj_" + std::to_string(i);
        Container& preview = ui::Group(b.scene, name, stack, At({0.5f, 0}, {}, {}, {0.5f, 0}), LayoutKind::Column, 8);
        Image& picture = ui::MakeImage(b.scene, name + "_map", preview.gameObject(), Sized(kPicture), "",
                                       loaded ? GroundLook(def.ground) : Color::Rgb(60, 60, 60));
        if (loaded) DrawLayout(b.scene, picture.gameObject(), def, kPicture);
        const std::string number = std::to_string(i + 1) + ". ";
        const LanguageTexts title = {number + TrackDisplayName(def, 0), number + TrackDisplayName(def, 1)};
        b.Localized(name + "_name", preview.gameObject(), Sized({kPicture.x, 34}), title, 26).wrap = false;
        preview.gameObject().SetActive(i == 0);  // the screen opens on track 0, whose price it shows
        b.trackList->Trackobj.push_back(preview.gameObject());
    }
}

}  // namespace

void BuildGarageUi(MenuBuild& b) {
    BuildTopBar(b);
    BuildStats(b);
    BuildTitle(b);
    BuildNameplate(b);
    BuildCarArrows(b);
    BuildPriceTag(b);
    BuildBottomBar(b);
}

void BuildModeScreen(MenuBuild& b) {
    GameObject& panel = ui::MakePanel(b.scene, "panel_mode", *b.canvas, At(kCenter, {40, -20}, {640, 0}));
    ui::Arrange(panel, LayoutKind::Column, 18, Insets::All(20));
    b.modes->panel_mode = panel;
    ui::MakeText(b.scene, *b.language, panel, Sized({600, 44}), CS_TEXT(select_mode_txt), 32);
    GameObject& row = ui::Group(b.scene, "modes", panel, Sized({}), LayoutKind::Row, 30).gameObject();
    ModeButton(b, row, 1, mt::kModeFree, mt::kModeFreeHint);
    ModeButton(b, row, 2, mt::kModeTime, mt::kModeTimeHint);
}

void BuildTrackScreen(MenuBuild& b) {
    TrackList& m = *b.trackList;
    GameObject& screen = b.scene.CreateObject("track_panel_drift", *b.canvas);
    m.track_panel_drift = screen;
    // Wide enough that the arrows sit inside it, clear of the stat bars' card on the left.
    GameObject& card = ui::MakePanel(b.scene, "track_card", screen, At(kCenter, {90, -30}, {680, 0}));
    ui::Arrange(card, LayoutKind::Stack, 0, Insets::All(20));
    Container& content =
        ui::Group(b.scene, "track_card_content", card, At({0.5f, 0}, {}, {}, {0.5f, 0}), LayoutKind::Column, 10);
    b.Localized("track_title", content.gameObject(), Sized({560, 40}), mt::kChooseTrack, 30);
    BuildTrackPreviews(
        b, ui::Group(b.scene, "track_previews", content.gameObject(), Sized({}), LayoutKind::Stack).gameObject());
    Button& prev =
        ui::IconButton(b.scene, "prev_track", card, At(kLeftMiddle, {14, 10}, {64, 100}, {0, 0.5f}), "arrow_left");
    prev.OnClick(CS_OP(m, PrevTrack));
    m.prev_track = prev.gameObject();
    Button& next =
        ui::IconButton(b.scene, "next_track", card, At(kRightMiddle, {-14, 10}, {64, 100}, {1, 0.5f}), "arrow_right");
    next.OnClick(CS_OP(m, NextTrack));
    m.next_track = next.gameObject();
}

}  // namespace cs

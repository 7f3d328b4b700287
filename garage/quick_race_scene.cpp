/*
 * Builds the quick race menu scene: a turntable of cars, a 3D store set off to one side, and the
 * canvas of panels that choose a car, a mode, a track or a level. BuildQuickRaceScene first
 * creates the menu components, then queues a stage in which each builder makes one part and writes
 * references to it into those components. The builders share a QuickBuild, and some read
 * references an earlier one has set, so their order matters. FillPrices adds the price rows and
 * track names, and FillQuickScreens comes last, turning the finished panels into Menu's screens
 * and opening the first.
 */
#include "garage/quick_race_scene.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "cars/car_template.h"
#include "common/notice.h"
#include "common/profile_keys.h"
#include "common/tags.h"
#include "common/ui_kit.h"
#include "core/input.h"
#include "core/number_format.h"
#include "engine/back_key.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "garage/localized_ui.h"
#include "localization/language_game_track.h"
#include "localization/localized_text.h"
#include "localization/texts.h"
#include "menu/car_select.h"
#include "menu/game_version.h"
#include "menu/level_selection.h"
#include "menu/menu.h"
#include "menu/settings_controls.h"
#include "menu/store.h"
#include "menu/track_select.h"
#include "menu/upgrade_account.h"
#include "profile/money.h"
#include "profile/total_coins.h"
#include "race/camera_move.h"
#include "race/purchase_items.h"
#include "store/profile_store.h"
#include "track/track_definition.h"
#include "track/track_scene.h"
#include "vehicle/run_stats.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

namespace {

using ui::At;
using ui::Sized;
namespace style = ui::style;
namespace palette = ui::palette;

using ui::kCenter;

// Where the store stands, far from the car on show, m.
constexpr Vec3 kStoreAt{300, 0, 0};

// What the builders share while the scene is put together. The pointers don't own anything: the
// scene's objects hold the components. Only the scene is given at the start; BuildQuickRaceScene
// sets the component pointers before the stage is queued, so a builder can use them without a null
// check.
struct QuickBuild {
    Scene& scene;
    // The stored language: the quick race sets its texts once, as it loads.
    int language() const { return scene.engine().profile().ReadInt(keys::language, keys::kDefaultLanguage); }
    // Null until the stage calls ui::Canvas. The store set and the showroom are built before that
    // and must not touch it.
    GameObject* canvas = nullptr;
    Menu* menu = nullptr;
    CarSelect* cars = nullptr;
    TrackSelect* tracks = nullptr;
    levelSelection* levels = nullptr;
    Store* store = nullptr;
    UpgradeAccount* account = nullptr;
    PurchaseItems* purchases = nullptr;

    // Makes the text empty and lets Localize fill it from the language pair. The Text is returned
    // so that a caller can still change its colour, alignment or wrapping.
    Text& Say(const std::string& name, GameObject& parent, UiRect rect, LanguageTexts texts, float size = 26) {
        return ui::Localize(ui::MakeText(scene, name, parent, rect, "", size), std::move(texts));
    }
    // Makes a button for a component's method and localises its label afterwards, so the label
    // starts as an empty string. The optional argument is what the method is called with, such as
    // the 2 of SelectMode. It comes after the look, so a call that passes one has to name a style
    // too, even the plain one.
    template <class T, class Method, class... Argument>
    Button& Op(GameObject& parent, UiRect rect, const Operation<T, Method>& op, LanguageTexts texts,
               ui::ButtonStyle look = {}, Argument... argument) {
        Button& button = ui::OpButton(scene, parent, rect, op, argument..., "", look);
        ui::Localize(ui::LabelOf(button), std::move(texts));
        return button;
    }
    // A panel that stacks its children with 20 of padding on each side, so the children's widths
    // are chosen 40 below the panel's: a 420 wide panel leaves 380, the width of the main menu's
    // title.
    GameObject& Column(const std::string& name, GameObject& parent, UiRect rect, float spacing = 12) {
        GameObject& panel = ui::MakePanel(scene, name, parent, rect);
        ui::Arrange(panel, LayoutKind::Column, spacing, Insets::All(20));
        return panel;
    }
    // A plain group with no background and no size of its own, used for the lines inside a Column.
    GameObject& Row(const std::string& name, GameObject& parent, float spacing = 12) {
        return ui::Group(scene, name, parent, Sized({}), LayoutKind::Row, spacing).gameObject();
    }
};

// The car on show: the six cars of the car screen switched in place on a turntable.
void BuildShowroom(QuickBuild& b) {
    Scene& scene = b.scene;
    scene.CreateObject("Sun").Add<Light>().transform().SetEulerAngles({50, 30, 0});
    auto& sky = scene.CreateObject("Environment").Add<Environment>();
    sky.skyTop = Color::Rgb(26, 40, 70);
    sky.skyHorizon = Color::Rgb(96, 110, 140);
    sky.fogColor = Color::Rgb(70, 80, 100);
    // The box is 0.2 thick and centred at -0.1, so its top lies at y = 0, where the cars stand. It
    // reaches from x = -200 to 200, which ends well short of the store at x = 300. The collider
    // repeats the mesh's size; change both together.
    GameObject& floor = scene.CreateObject("floor");
    floor.isStatic = true;
    floor.transform.localPosition = {0, -0.1f, 0};
    auto& floorLook = floor.Add<MeshRenderer>();
    floorLook.mesh = meshes::Box({400, 0.2f, 60});
    floorLook.material = MakeMaterial("floor", Color::Rgb(70, 74, 84), "asphalt", 0.3f);
    floor.Add<BoxCollider>().size = {400, 0.2f, 60};

    // The camera rig looks this object up by the name "target" and dereferences the result at
    // once, so the name must stay and the showroom must be built before the camera. The cars copy
    // its 145 degree turn.
    GameObject& point = scene.CreateObject("target");
    point.transform.localRotation = Quat::Euler(0, 145, 0);
    // The cars stand on the same spot and are pushed in index order, one for each of the six price
    // rows in FillPrices. Adding a car means changing both places.
    for (int i = 0; i < 6; ++i) {
        GameObject& car = CreateCarTemplate(scene, i);
        // A kinematic body isn't moved by gravity or contacts, so the car stays where it was
        // placed. The parts are tested for null because the template need not carry each of them.
        if (auto* body = car.Get<Rigidbody>()) body->isKinematic = true;
        // These are drivable car templates, so control and engine are switched off to keep the
        // player's input from driving the car on show.
        if (auto* controller = car.Get<VehicleController>()) {
            controller->canControl = false;
            controller->engineRunning = false;
        }
        if (auto* stats = car.Get<RunStats>()) stats->SetEnabled(false);
        car.transform.localRotation = point.transform.localRotation;
        car.tag = tags::Garage;
        // Car 0 is the one visible at the start. The others exist but are inactive, so showing
        // another car is a matter of switching objects, not of loading.
        car.SetActive(i == 0);
        b.cars->CarMeshObj.push_back(car);
    }
}

// The store's 3D set: three buttons to pick, the nitrous count, four magnet marks and the
// coin balance, lit by the scene's sun and seen through the store camera.
GameObject& BuildStoreSet(QuickBuild& b) {
    Scene& scene = b.scene;
    PurchaseItems& p = *b.purchases;
    // Read once: the 3D labels below are plain strings in this language, not localised pairs, and
    // don't follow a later change of language.
    const int language = b.language();
    GameObject& root = scene.CreateObject("Storemenu");
    // The set's parts are children of this root with positions relative to it, so moving kStoreAt
    // moves the camera, buttons and texts together.
    root.transform.localPosition = kStoreAt;
    GameObject& cameraObject = scene.CreateObject("store_camera", &root);
    cameraObject.transform.localPosition = {0, 2.4f, -7.5f};
    cameraObject.transform.localRotation = Quat::Euler(8, 0, 0);
    auto& camera = cameraObject.Add<Camera>();
    camera.fieldOfViewDeg = 50;
    p.Cam = camera;
    auto wall = MakeMaterial("store_wall", Color::Rgb(70, 80, 110));
    GameObject& ground = scene.CreateObject("store_floor", &root);
    ground.transform.localPosition = {0, -0.1f, 0};
    auto& groundLook = ground.Add<MeshRenderer>();
    groundLook.mesh = meshes::Box({16, 0.2f, 14});
    groundLook.material = MakeMaterial("store_floor", Color::Rgb(52, 58, 74), "concrete", 0.2f);
    GameObject& back = scene.CreateObject("store_wall", &root);
    // The wall is 8 high and centred at y = 3, so it runs from -1 to 7 and leaves no gap at the
    // floor. Its near face is at z = 2.8, behind the buttons.
    back.transform.localPosition = {0, 3, 3};
    auto& backLook = back.Add<MeshRenderer>();
    backLook.mesh = meshes::Box({16, 8, 0.4f});
    backLook.material = wall;

    // Makes one solid button and returns its renderer, which PurchaseItems keeps. The collider has
    // the mesh's size, so the area that can be hit is the area seen. The label is a child set 0.05
    // in front of the face towards the camera: for a depth of 0.6 that is z = -0.35, which keeps
    // it out of the box.
    auto button = [&](const char* name, Vec3 at, Vec3 size, Color color, const std::string& label) -> MeshRenderer& {
        GameObject& o = scene.CreateObject(name, &root);
        o.transform.localPosition = at;
        o.Add<BoxCollider>().size = size;
        auto& r = o.Add<MeshRenderer>();
        r.mesh = meshes::Box(size);
        r.material = MakeMaterial(name, color, "", 0.6f);
        GameObject& text = scene.CreateObject(std::string(name) + "_label", &o);
        text.transform.localPosition = {0, 0, -size.z / 2 - 0.05f};
        auto& t3 = text.Add<Text3D>();
        t3.text = label;
        t3.characterSize = 0.32f;
        return r;
    };
    // The two materials of a button, in a fixed order: the normal look at index 0 and the pressed
    // one at index 1.
    auto looks = [](const char* name, Color normal, Color pressed) {
        return std::vector<std::shared_ptr<Material>>{MakeMaterial(name, normal, "", 0.6f),
                                                      MakeMaterial(name, pressed, "", 0.2f)};
    };
    const Color nitro = Color::Rgb(40, 120, 230), magnet = Color::Rgb(220, 60, 60), backColor = Color::Rgb(90, 96, 110);
    // The prices in the labels come from PurchaseItems as it stands now, so a cost set on it after
    // this point would not show here. FormatCount writes them in the stored language.
    p.BuyNitrousRender = button("BuyNitrous", {-2.6f, 1.4f, 0}, {3.2f, 1.6f, 0.6f}, nitro,
                                "N2O  " + FormatCount(p.NitrousCost, language));
    p.BuyMagnetRender = button("BuyMagnet", {2.6f, 1.4f, 0}, {3.2f, 1.6f, 0.6f}, magnet,
                               texts::In("quick_race.magnet", language) + "  " + FormatCount(p.MagnetCost, language));
    // Back and OK sit lower and nearer than the buy buttons. They are 0.6 high around y = 0.3, so
    // they span 0 to 0.6, just under the buy buttons, which start at 1.4 - 0.8 = 0.6. Their front
    // faces are at z = -1.0 against -0.3.
    p.BackRender =
        button("BackBtn", {-2.6f, 0.3f, -0.8f}, {2.0f, 0.6f, 0.4f}, backColor, texts::In("common.back", language));
    const Color okay = Color::Rgb(60, 170, 90);
    p.OkayRender =
        button("OkayBtn", {2.6f, 0.3f, -0.8f}, {2.0f, 0.6f, 0.4f}, okay, texts::In("quick_race.ok", language));
    // The normal colours are the same constants the buttons were made with, so going back to index
    // 0 restores the look they start with.
    p.BuyNitrousTexture = looks("BuyNitrous", nitro, Color::Rgb(140, 200, 255));
    p.BuyMagnetTexture = looks("BuyMagnet", magnet, Color::Rgb(255, 160, 150));
    p.BackTexture = looks("BackBtn", backColor, Color::Rgb(200, 204, 214));
    p.OkayTexture = looks("OkayBtn", okay, Color::Rgb(150, 230, 170));

    // Made without a text, like the coin balance further down: the component that gets the
    // reference supplies the figure.
    GameObject& count = scene.CreateObject("NitrousCountTxt", &root);
    count.transform.localPosition = {-2.6f, 2.9f, -0.2f};
    auto& countText = count.Add<Text3D>();
    countText.characterSize = 0.6f;
    countText.color = Color::Rgb(150, 210, 255);
    p.NitrousCountTxt = countText;
    // The marks are four separate fields in PurchaseItems, not a list, so their addresses are
    // gathered here for one loop to create and assign them.
    Ref<GameObject>* marks[] = {&p.MagnetPower1, &p.MagnetPower2, &p.MagnetPower3, &p.MagnetPower4};
    auto markLook = MakeMaterial("magnet_mark", Color::Rgb(255, 210, 60), "", 0.8f);
    for (int i = 0; i < 4; ++i) {
        GameObject& mark = scene.CreateObject("MagnetPower" + std::to_string(i + 1), &root);
        // The marks land at x = 1.4, 2.2, 3.0 and 3.8, whose middle is 2.6, the centre of the
        // magnet button below them.
        mark.transform.localPosition = {1.4f + 0.8f * static_cast<float>(i), 2.7f, -0.2f};
        auto& r = mark.Add<MeshRenderer>();
        r.mesh = meshes::Box({0.5f, 0.5f, 0.2f});
        r.material = markLook;
        mark.SetActive(false);
        *marks[i] = mark;
    }
    GameObject& coins = scene.CreateObject("coinsTxt", &root);
    coins.transform.localPosition = {0, 3.9f, 0.5f};
    auto& coinsText = coins.Add<Text3D>();
    coinsText.characterSize = 0.5f;
    coinsText.color = Color::Rgb(255, 204, 40);
    // TotalCoins sits on an object of its own outside the set's root, so hiding the store doesn't
    // deactivate it, though the text it writes to is hidden.
    scene.CreateObject("TotalCoins").Add<TotalCoins>().coinsTxt = coinsText;
    GameObject& coinsLabel = scene.CreateObject("coins_label", &root);
    coinsLabel.transform.localPosition = {0, 3.35f, 0.5f};
    auto& label = coinsLabel.Add<Text3D>();
    label.text = texts::In("rewards.coins", language);
    label.characterSize = 0.3f;
    label.color = Color::Rgb(255, 204, 40);
    return root;
}

// The store's overlay: its title, what the power-ups do, and a way back.
void BuildStoreOverlay(QuickBuild& b, GameObject& store) {
    // The overlay hangs on the store set's root instead of the canvas, so switching that one
    // object shows or hides the 3D set and its overlay together.
    GameObject& top =
        ui::MakePanel(b.scene, "store_panel_bar", store, ui::Strip(true, 64), Color::Rgb(12, 15, 22, 0.82f));
    // A stack grows with what it holds: a thumb-sized Back keeps the bar round it.
    ui::Arrange(top, LayoutKind::Stack, 0, Insets::Sides(14, 9));
    b.Say("store_title", top, At(kCenter, {}, {600, 46}), texts::Pair("quick_race.store_title"), 30);
    b.Op(top, At({0, 0.5f}, {}, {160, 46}, {0, 0.5f}), CS_OP(*b.store, BackButton), texts::Pair("common.back"));
    // An anchor of y = 1 is the bottom edge and positive y runs downwards, so -28 lifts the hint
    // that far above the edge.
    b.Say("store_hint", store, At({0.5f, 1}, {0, -28}, {1100, 70}, {0.5f, 1}), texts::Pair("quick_race.store_hint"),
          22);
}

// Runs before BuildAccount and before the store is wired up, since both copy panel_menu from Menu.
// Unlike the other panels it isn't hidden here, being the first screen shown.
void BuildMainMenu(QuickBuild& b) {
    Menu& m = *b.menu;
    // Slightly more than half opaque, so the car on show stays visible behind the menu. It is
    // handed to Menu directly and isn't in the object list of any screen in FillQuickScreens.
    GameObject& background = ui::MakePanel(b.scene, "background", *b.canvas, ui::Fill(), Color::Rgb(10, 14, 24, 0.55f));
    m.background = background;
    GameObject& panel = b.Column("panel_menu", *b.canvas, At(kCenter, {}, {420, 0}));
    m.panel_menu = panel;
    b.Say("quick_race_title", panel, Sized({380, 56}), texts::Pair("common.quick_race"), 36);
    b.Op(panel, Sized({360, 56}), CS_OP(m, PlayButton), texts::Pair("quick_race.play"), {palette::kGood, 28});
    b.Op(panel, Sized({360, 52}), CS_OP(m, StoreButton), texts::Pair("common.power_ups"));
    b.Op(panel, Sized({360, 52}), CS_OP(m, Options), texts::Pair("quick_race.options"));
    b.Op(panel, Sized({360, 52}), CS_OP(m, MoreButton), texts::Pair("quick_race.more"));
    b.Op(panel, Sized({360, 52}), CS_OP(m, GarageButton), texts::Pair("common.to_garage"), style::kBack);
    b.Op(panel, Sized({360, 52}), CS_OP(m, ExitButton), texts::Pair("quick_race.exit"));
}

void BuildOptions(QuickBuild& b) {
    Menu& m = *b.menu;
    GameObject& panel = b.Column("options_panel", *b.canvas, At(kCenter, {}, {560, 0}), 14);
    m.options_panel = panel;
    GameObject& sound = b.Row("sound_row", panel, 20);
    b.Say("sound_label", sound, Sized({220, 48}), texts::Pair("common.sound"));
    auto& toggle = b.scene.CreateObject("audioToggle", sound).Add<Toggle>();
    toggle.rect = Sized({90, 48});
    // The tick is set while no handler is attached yet; UpdateAudio is connected on the next line.
    toggle.isOn = true;
    toggle.OnValueChanged(CS_OP(m, UpdateAudio));
    m.audioToggle = toggle;
    GameObject& quality = b.Row("quality_row", panel, 12);
    ui::OpButton(b.scene, quality, Sized({60, 48}), CS_OP(m, QualityDown), "<");
    // The text starts empty. Menu gets both it and the localised prefix set below, so the name of
    // the quality level is not written here.
    m.qualityText = ui::MakeText(b.scene, "qualityText", quality, Sized({300, 48}), "", 24);
    ui::OpButton(b.scene, quality, Sized({60, 48}), CS_OP(m, QualityUp), ">");
    m.qualityTextPrefix = texts::Pair("quick_race.quality");
    // The three control schemes, each with its on and off mark (the buttons' scheme is the one used).
    auto& controls = b.scene.CreateObject("SettingsControls", panel).Add<SettingsControls>();
    GameObject& schemes = b.Row("control_schemes", panel, 12);
    // One row for each control scheme. The member pointers say which SettingsControls fields
    // receive the two marks, so a single loop can build the three cards. One row is marked as
    // chosen, and that row's on mark is the one that starts visible.
    struct Scheme {
        const char* on;
        const char* off;
        Ref<GameObject> SettingsControls::*onField;
        Ref<GameObject> SettingsControls::*offField;
        LanguageTexts label;
        bool chosen;
    } rows[] = {{"buttons_on", "buttons_off", &SettingsControls::buttons_on, &SettingsControls::buttons_off,
                 texts::Pair("quick_race.scheme_buttons"), true},
                {"steer_on", "steer_off", &SettingsControls::steer_on, &SettingsControls::steer_off,
                 texts::Pair("quick_race.scheme_wheel"), false},
                {"tilt_on", "tilt_off", &SettingsControls::tilt_on, &SettingsControls::tilt_off,
                 texts::Pair("quick_race.scheme_tilt"), false}};
    for (const Scheme& s : rows) {
        // Three cards of 150 with two gaps of 12 take 474, which fits the 520 left inside the 560
        // wide panel.
        GameObject& card =
            ui::MakePanel(b.scene, std::string(s.on) + "_card", schemes, Sized({150, 86}), palette::kButton);
        ui::Arrange(card, LayoutKind::Column, 4, Insets::All(6));
        b.Say(std::string(s.on) + "_label", card, Sized({130, 34}), s.label, 22);
        // A Stack lays both marks in the same place, so they must never be active together. The
        // loop sets them to opposite states, and code that switches a scheme has to keep them so.
        GameObject& marks =
            ui::Group(b.scene, std::string(s.on) + "_marks", card, Sized({130, 30}), LayoutKind::Stack).gameObject();
        GameObject& on = ui::MakePanel(b.scene, s.on, marks, Sized({40, 24}), palette::kGood);
        GameObject& off = ui::MakePanel(b.scene, s.off, marks, Sized({40, 24}), Color::Rgb(90, 96, 110));
        on.SetActive(s.chosen);
        off.SetActive(!s.chosen);
        // Both references are set even for a card that is hidden below, so SettingsControls
        // doesn't meet an empty field for the tilt scheme.
        controls.*(s.onField) = on;
        controls.*(s.offField) = off;
        // The tilt needs an accelerometer, which a desktop has not.
        if (s.onField == &SettingsControls::tilt_on && !b.scene.engine().input().accelerometer) card.SetActive(false);
    }
    b.Op(panel, Sized({240, 52}), CS_OP(m, BackButtonMenu), texts::Pair("common.back"), style::kBack);
    panel.SetActive(false);
}

// Sets panel_select, top_panel and bottom_panel on CarSelect. BuildModesAndTracks, BuildLevels and
// FillQuickScreens read them, so this has to run before those three.
void BuildCarScreen(QuickBuild& b) {
    CarSelect& c = *b.cars;
    Menu& m = *b.menu;
    // A fully transparent panel over the whole screen: it draws nothing, and is there so that the
    // bars, arrows and buttons inside it can be hidden as one.
    GameObject& select = ui::MakePanel(b.scene, "car_panel_select", *b.canvas, ui::Fill(), Color::Rgb(0, 0, 0, 0));
    GameObject& top = ui::MakePanel(b.scene, "top_panel", select, ui::Strip(true, 64), Color::Rgb(12, 15, 22, 0.82f));
    c.top_panel = top;
    GameObject& wallet = b.Row("wallet", top, 18);
    // Row leaves the group's place open; this pins it to the middle of the bar's right edge, 20
    // inwards.
    wallet.Get<Widget>()->rect = At({1, 0.5f}, {-20, 0}, {}, {1, 0.5f});
    auto& money = b.scene.CreateObject("Money").Add<Money>();
    money.money_text = ui::MakeText(b.scene, "money_text", wallet, Sized({180, 40}), "", 26, TextAlign::MiddleRight);
    ui::MakeText(b.scene, "money_sign", wallet, Sized({20, 40}), "$", 26, TextAlign::MiddleLeft, palette::kAccent);
    b.Say("car_title", top, At(kCenter, {}, {400, 50}), texts::Pair("quick_race.choose_car"), 30);

    c.panel_select = select;
    ui::OpButton(b.scene, select, At({0, 0.5f}, {24, 0}, {76, 112}, {0, 0.5f}), CS_OP(c, PrevCar), "<");
    ui::OpButton(b.scene, select, At({1, 0.5f}, {-24, 0}, {76, 112}, {1, 0.5f}), CS_OP(c, NextCar), ">");
    GameObject& price = ui::MakePanel(b.scene, "price_card", select, At({0.5f, 1}, {0, -130}, {260, 56}, {0.5f, 1}));
    // Opens with the same text that FillPrices stores as ownedLabel, so the card isn't blank
    // before CarSelect writes to it.
    c.price_text =
        ui::MakeText(b.scene, "price_text", price, ui::Fill(4), texts::In("quick_race.select", b.language()), 28);
    // Levels and Menu start 84 below the top edge, which leaves 20 under the 64 high top bar.
    b.Op(select, At({0, 0}, {24, 84}, {200, 52}, {0, 0}), CS_OP(*b.levels, OpenLevels),
         texts::Pair("quick_race.levels"));
    b.Op(select, At({1, 0}, {-24, 84}, {200, 52}, {1, 0}), CS_OP(m, BackButtonMenu), texts::Pair("quick_race.menu"),
         style::kBack);

    GameObject& bottom =
        ui::MakePanel(b.scene, "bottom_panel", select, ui::Strip(false, 100), Color::Rgb(12, 15, 22, 0.6f));
    c.bottom_panel = bottom;
    // Buy and Next take the same rectangle in the bottom bar and would cover each other if both
    // were active. CarSelect gets both objects so that it can switch between them.
    Button& buy =
        b.Op(bottom, At(kCenter, {}, {260, 64}), CS_OP(c, BuyButton), texts::Pair("common.buy"), style::kPrimary);
    buy.gameObject().name = "buyButton";
    c.buyButton = buy.gameObject();
    Button& play = b.Op(bottom, At(kCenter, {}, {260, 64}), CS_OP(c, PlayButton), texts::Pair("common.next"),
                        {palette::kGood, 30});
    play.gameObject().name = "playButton";
    c.playButton = play.gameObject();

    // The track question's panel is called buy_panel too. Each stands under a holder of its own,
    // car_buy or track_buy, which tells the two apart in the scene.
    GameObject& confirm = b.Column("buy_panel", b.scene.CreateObject("car_buy", *b.canvas), At(kCenter, {}, {480, 0}));
    c.buy_panel = confirm;
    b.Say("car_buy_question", confirm, Sized({440, 50}), texts::Pair("common.buy_car_question"));
    GameObject& answers = b.Row("car_buy_answers", confirm, 20);
    b.Op(answers, Sized({180, 56}), CS_OP(c, BuyCar), texts::Pair("common.buy"), style::kPrimary);
    b.Op(answers, Sized({180, 56}), CS_OP(c, Not), texts::Pair("common.no"));
    confirm.SetActive(false);
    select.SetActive(false);
    m.car_panel_select = select;
}

// One warning serves both shops: CarSelect and TrackSelect refer to the same panel, and closing it
// goes through CarSelect's NotMoney in either case.
void BuildNotMoney(QuickBuild& b) {
    GameObject& warn = b.Column("panel_notmoney", *b.canvas, At(kCenter, {}, {480, 0}));
    b.Say("not_money_text", warn, Sized({440, 50}), texts::Pair("quick_race.not_enough_money"));
    b.Op(warn, Sized({180, 56}), CS_OP(*b.cars, NotMoney), texts::Pair("quick_race.ok"));
    // The warning isn't one of the screens on Menu's stack, so it brings its own answer to the
    // back key, the same method its button calls.
    warn.Add<PanelBack>().Calls(CS_OP(*b.cars, NotMoney));
    warn.SetActive(false);
    b.cars->panel_notmoney = warn;
    b.tracks->panel_notmoney = warn;
}

// Needs BuildCarScreen to have run: the last lines copy its three panels into TrackSelect, and
// would copy empty references otherwise.
void BuildModesAndTracks(QuickBuild& b) {
    TrackSelect& t = *b.tracks;
    GameObject& modes = b.Column("Track_mode", *b.canvas, At(kCenter, {}, {520, 0}));
    // CarSelect and TrackSelect both refer to the mode panel, since Next leads into it from the
    // car screen and Back leads to it from the track card.
    b.cars->Track_mode = modes;
    t.Track_mode = modes;
    b.Say("mode_title", modes, Sized({480, 50}), texts::Pair("quick_race.mode"), 30);
    // The trailing number is the mode passed to SelectMode: 1 for drift, 2 for the clock and 3 for
    // the reward. The order of the buttons can change freely, the numbers can't.
    b.Op(modes, Sized({440, 54}), CS_OP(t, SelectMode), texts::Pair("quick_race.mode_drift"), style::kPlain, 1);
    b.Op(modes, Sized({440, 54}), CS_OP(t, SelectMode), texts::Pair("quick_race.mode_clock"), style::kPlain, 2);
    b.Op(modes, Sized({440, 54}), CS_OP(t, SelectMode), texts::Pair("quick_race.mode_reward"), style::kPlain, 3);
    b.Op(modes, Sized({200, 52}), CS_OP(*b.cars, BackSelection), texts::Pair("common.back"), style::kBack);
    modes.SetActive(false);

    GameObject& card = b.Column("TrackPanel", *b.canvas, At(kCenter, {}, {560, 0}));
    t.TrackPanel = card;
    GameObject& pick = b.Row("track_pick", card, 16);
    ui::OpButton(b.scene, pick, Sized({60, 60}), CS_OP(t, PrevTrack), "<");
    // The name and price are left empty here. What they are drawn from, trackNames and the track
    // rows, is filled later by FillPrices.
    t.track_name_text = ui::MakeText(b.scene, "track_name_text", pick, Sized({320, 60}), "", 28);
    ui::OpButton(b.scene, pick, Sized({60, 60}), CS_OP(t, NextTrack), ">");
    t.price_track_text = ui::MakeText(b.scene, "price_track_text", card, Sized({300, 44}), "", 28,
                                      TextAlign::MiddleCenter, palette::kAccent);
    GameObject& actions = b.Row("track_actions", card, 16);
    t.buy_button =
        b.Op(actions, Sized({200, 56}), CS_OP(t, BuyButton), texts::Pair("common.buy"), style::kPrimary).gameObject();
    // OpButton has already named the object; this replaces that with a fixed name, as is done for
    // the play button and for the car screen's pair.
    t.buy_button->name = "buy_button";
    t.play_button =
        b.Op(actions, Sized({200, 56}), CS_OP(t, Play), texts::Pair("quick_race.start"), {palette::kGood, 28})
            .gameObject();
    t.play_button->name = "play_button";
    b.Op(actions, Sized({200, 56}), CS_OP(t, BackToMode), texts::Pair("common.back"), style::kBack);
    card.SetActive(false);
    t.Loading_text = b.Say("Loading_text", *b.canvas, At({0.5f, 1}, {0, -30}, {400, 50}, {0.5f, 1}),
                           texts::Pair("quick_race.loading"))
                         .gameObject();

    GameObject& confirm =
        b.Column("buy_panel", b.scene.CreateObject("track_buy", *b.canvas), At(kCenter, {}, {480, 0}));
    t.buy_panel = confirm;
    b.Say("track_buy_question", confirm, Sized({440, 50}), texts::Pair("common.buy_track_question"));
    GameObject& answers = b.Row("track_buy_answers", confirm, 20);
    b.Op(answers, Sized({180, 56}), CS_OP(t, Buy_Track), texts::Pair("common.buy"), style::kPrimary);
    b.Op(answers, Sized({180, 56}), CS_OP(t, Not), texts::Pair("common.no"));
    confirm.SetActive(false);
    // TrackSelect gets the car screen's panels as well as its own, so it can reach them when the
    // player moves between the two screens.
    t.panel_car_select = b.cars->panel_select;
    t.top_panel = b.cars->top_panel;
    t.bottom_panel = b.cars->bottom_panel;
}

// Copies CarSelect's panel_select, so it too must follow BuildCarScreen. The places and the modes
// both use the numbers 1 to 3, but they go to different methods, LevelSelect and GameModeSelect.
void BuildLevels(QuickBuild& b) {
    levelSelection& l = *b.levels;
    // Moved 40 up from the centre, away from the mode bar along the bottom edge.
    GameObject& places = b.Column("level_panel", *b.canvas, At(kCenter, {0, -40}, {520, 0}));
    l.level_panel = places;
    l.car_panel = b.cars->panel_select;
    b.Say("level_title", places, Sized({480, 50}), texts::Pair("quick_race.levels"), 30);
    b.Op(places, Sized({440, 54}), CS_OP(l, LevelSelect), texts::Pair("quick_race.city"), style::kPlain, 1);
    b.Op(places, Sized({440, 54}), CS_OP(l, LevelSelect), texts::Pair("quick_race.desert"), style::kPlain, 2);
    b.Op(places, Sized({440, 54}), CS_OP(l, LevelSelect), texts::Pair("quick_race.forest"), style::kPlain, 3);
    b.Op(places, Sized({200, 52}), CS_OP(l, BackCarSelect), texts::Pair("common.back"), style::kBack);
    places.SetActive(false);
    // The bar is 900 wide, so 860 is left inside the padding; three buttons of 270 with two gaps
    // of 14 take 838. It is handed to levelSelection and isn't in any screen's object list.
    GameObject& modes = b.Column("game_mode", *b.canvas, At({0.5f, 1}, {0, -20}, {900, 0}, {0.5f, 1}));
    GameObject& row = b.Row("game_mode_row", modes, 14);
    b.Op(row, Sized({270, 56}), CS_OP(l, GameModeSelect), texts::Pair("quick_race.one_side"), style::kPlain, 1);
    b.Op(row, Sized({270, 56}), CS_OP(l, GameModeSelect), texts::Pair("quick_race.timed"), style::kPlain, 2);
    b.Op(row, Sized({270, 56}), CS_OP(l, GameModeSelect), texts::Pair("quick_race.free"), style::kPlain, 3);
    l.game_mode = modes;
    modes.SetActive(false);
    // Covers the whole canvas and is nearly opaque. The text is its child, so it appears and
    // disappears with it.
    GameObject& spin = ui::MakePanel(b.scene, "Load_image", *b.canvas, ui::Fill(), Color::Rgb(6, 8, 14, 0.9f));
    l.Load_image = spin;
    l.LoadingSpin =
        b.Say("LoadingSpin", spin, At(kCenter, {}, {400, 60}), texts::Pair("quick_race.loading"), 32).gameObject();
    spin.SetActive(false);
}

// What the game is made with, and under which licence each part comes.
struct Credit {
    const char* name;
    // One text for each language. Licence names that aren't translated are simply given twice, so
    // they go through the same localising call as the others.
    LanguageTexts licence;
};

std::vector<Credit> Libraries() {
    // Two of the entries share this pair, so it is looked up once.
    const LanguageTexts publicDomain = texts::Pair("quick_race.credits_public_domain");
    return {{"SDL 2", {"zlib", "zlib"}},
            {"Bullet Physics", {"zlib", "zlib"}},
            {"SQLite", publicDomain},
            {"FreeType", {"FreeType License", "FreeType License"}},
            {"libcurl", {"curl", "curl"}},
            {"libepoxy", {"MIT", "MIT"}},
            {"JSON for Modern C++", {"MIT", "MIT"}},
            {"stb_image_write", publicDomain}};
}

// A table of names and licences under a heading.
void CreditTable(QuickBuild& b, GameObject& panel, const std::string& name, LanguageTexts heading,
                 const std::vector<Credit>& rows) {
    b.Say(name + "_heading", panel, Sized({520, 30}), std::move(heading), 20).color = palette::kMuted;
    Container& grid = ui::Group(b.scene, name, panel, Sized({}), LayoutKind::Grid, 4);
    // The grid fills row by row, so each credit must add exactly two cells, the name and then the
    // licence; an extra or missing one would shift those after it. The widths come to 370 + 4 +
    // 300 = 674, inside the 680 that the 720 wide panel leaves.
    grid.columns = 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string row = name + "_" + std::to_string(i);
        ui::MakeText(b.scene, row, grid.gameObject(), Sized({370, 28}), rows[i].name, 20, TextAlign::MiddleLeft).wrap =
            false;
        Text& licence = b.Say(row + "_licence", grid.gameObject(), Sized({300, 28}), rows[i].licence, 20);
        licence.alignment = TextAlign::MiddleLeft;
        licence.wrap = false;
    }
}

// "More": the game's name and version, what it is made with and the fonts it draws in.
void BuildAccount(QuickBuild& b) {
    GameObject& panel = b.Column("Updgrade_panel", *b.canvas, At(kCenter, {}, {720, 0}), 8);
    ui::MakeText(b.scene, "credits_title", panel, Sized({520, 50}), "Countersteer", 36).wrap = false;
    LanguageTexts version = texts::Pair("quick_race.credits_version");
    // The version is put into each language's line before the pair is handed to the text, because
    // the placeholder can stand in a different place in each.
    for (std::string& line : version) line = texts::Fill(line, {{"version", GameVersion()}});
    Text& account = b.Say("account_text", panel, Sized({520, 30}), std::move(version), 22);
    account.color = palette::kAccent;
    b.Say("credits_tagline", panel, Sized({520, 30}), texts::Pair("quick_race.credits_tagline"), 20);
    CreditTable(b, panel, "credits_libraries", texts::Pair("quick_race.credits_made_with"), Libraries());
    CreditTable(b, panel, "credits_fonts", texts::Pair("quick_race.credits_fonts"),
                {{"DejaVu Sans, DejaVu Sans Bold", {"Bitstream Vera", "Bitstream Vera"}}});
    b.Op(panel, Sized({200, 52}), CS_OP(*b.account, BackButton), texts::Pair("common.back"), style::kBack);
    panel.SetActive(false);
    b.account->Updgrade_panel = panel;
    // Copied from Menu, so BuildMainMenu has to come first. The panel itself goes to both
    // UpgradeAccount and Menu, and FillQuickScreens uses Menu's reference.
    b.account->menu_panel = b.menu->panel_menu;
    b.menu->Updgrade_panel = panel;
}

// Fills the price rows and the track names. The prices are formatted here once, in the stored
// language, so the figure and its label stand side by side in each row and have to be changed
// together.
void FillPrices(QuickBuild& b) {
    const std::string money = keys::TotalMoney, gold = keys::TotalGold;
    const int language = b.language();
    auto price = [language](int amount) { return FormatMoney(amount, language); };
    // Car 5 is priced in gold, which nothing pays, so it takes money too.
    const std::string goldOrMoney = texts::Fill(texts::In("quick_race.gold_price", language),
                                                {{"gold", FormatCount(500, language)}, {"money", price(27000)}});
    // A row holds the amount, the profile key it is paid from, the label and a second price in
    // money. That last figure is 0 where the first is already money. The gold car shows it in use:
    // 500 gold, or 27000 in money, with both amounts in its label.
    b.cars->cars = {{5000, money, price(5000), 0},   {8000, money, price(8000), 0},   {12000, money, price(12000), 0},
                    {17000, money, price(17000), 0}, {22000, money, price(22000), 0}, {500, gold, goldOrMoney, 27000}};
    b.tracks->tracks = {{0, money, price(0), 0},
                        {5000, money, price(5000), 0},
                        {8000, money, price(8000), 0},
                        {12000, money, price(12000), 0}};
    b.cars->ownedLabel = b.tracks->ownedLabel = texts::In("quick_race.select", language);
    // The count matches the four track rows above, and entry t of trackNames belongs to row t.
    // MainTrackOf turns that row into the track whose file is read.
    for (int t = 0; t < 4; ++t) {
        TrackDefinition definition;
        std::string error;
        const bool ok = LoadTrackDefinition(TrackFile(TrackSelect::MainTrackOf(t)), definition, error);
        // A definition that can't be loaded still adds an entry, a question mark in both
        // languages, so that the names after it keep their index. The error text is not used.
        b.tracks->trackNames.push_back(ok ? LanguageTexts{definition.name[0], definition.name[1]}
                                          : LanguageTexts{"?", "?"});
    }
}

// Makes the steps of a screen whose way back is a method of one component. The first step is left
// empty; the second calls the method, so the back key does the same as the panel's own button.
template <class T>
ScreenSteps BackBy(T& target, void (T::*back)()) {
    // Holds a Ref instead of a bare pointer because the step runs long after the build. If the
    // component is gone the call is skipped, and the result is still true.
    return {{}, [target = Ref<T>(&target), back] {
                if (target) (target.get()->*back)();
                return true;
            }};
}

// The screens on Menu's stack and their ways back; the scene opens on the main menu, or on
// the store over it.
void FillQuickScreens(QuickBuild& b, QuickRaceStart start) {
    using S = Menu::Screen;
    // Runs after the other builders: Define receives the references as they are now, so a panel
    // built later would leave an empty one in its screen.
    Menu& m = *b.menu;
    CarSelect& c = *b.cars;
    TrackSelect& t = *b.tracks;
    // Gives five components their link to Menu. It is done before the first screen is shown, since
    // opening the store below already runs menu code.
    for (auto* link : {&c.menu, &t.menu, &b.levels->menu, &b.store->menu, &b.account->menu}) *link = m;
    auto screen = [&](S s, std::vector<Ref<GameObject>> shows, ScreenSteps steps) {
        m.screens.Define(static_cast<int>(s), std::move(shows), std::move(steps));
    };
    // The bottom of the stack has nothing to go back to, so its step returns false where the steps
    // from BackBy return true.
    screen(S::Main, {m.panel_menu}, {{}, [] { return false; }});
    screen(S::Options, {m.options_panel}, BackBy(m, &Menu::BackButtonMenu));
    screen(S::Account, {m.Updgrade_panel}, BackBy(*b.account, &UpgradeAccount::BackButton));
    screen(S::Store, {m.Storemenu}, BackBy(*b.store, &Store::BackButton));
    screen(S::Cars, {c.panel_select, c.top_panel, c.bottom_panel}, BackBy(m, &Menu::BackButtonMenu));
    screen(S::CarPurchase, {c.buy_panel}, BackBy(c, &CarSelect::Not));
    screen(S::Modes, {c.Track_mode}, BackBy(c, &CarSelect::BackSelection));
    screen(S::Tracks, {t.TrackPanel}, BackBy(t, &TrackSelect::BackToMode));
    // Lists the track card along with the question, so the card stays visible while the purchase
    // is confirmed. The car purchase lists its question alone.
    screen(S::TrackPurchase, {t.TrackPanel, t.buy_panel}, BackBy(t, &TrackSelect::Not));
    screen(S::Levels, {b.levels->level_panel}, BackBy(*b.levels, &levelSelection::BackCarSelect));
    // The main menu is shown first even when the store is wanted, so that the store opens over it.
    m.screens.Show(static_cast<int>(S::Main));
    if (start == QuickRaceStart::Store) m.StoreButton();
    // The back key follows Menu's screen stack, so a new screen needs its way back given in Define
    // and no handling of its own here.
    b.scene.CreateObject("BackKey").Add<BackKey>().Follow(m, m.screens);
}

}  // namespace

// Creates the components at once and leaves the rest to a stage of the builder, which runs the
// function it is given with the scene.
void BuildQuickRaceScene(SceneBuilder& builder, QuickRaceStart start) {
    Scene& scene = builder.scene();
    // Shared because the stage's function keeps a copy: the build must stay alive until that has
    // run, which can be after this function returns.
    auto build = std::make_shared<QuickBuild>(QuickBuild{scene});
    QuickBuild& b = *build;
    // The components exist before any builder runs because the builders bind buttons across them;
    // the car screen, for one, has a button that calls levelSelection.
    b.menu = &scene.CreateObject("Menu").Add<Menu>();
    b.cars = &scene.CreateObject("CarSelect").Add<CarSelect>();
    b.tracks = &scene.CreateObject("TrackSelect").Add<TrackSelect>();
    b.levels = &scene.CreateObject("levelSelection").Add<levelSelection>();
    b.store = &scene.CreateObject("Store").Add<Store>();
    b.account = &scene.CreateObject("UpgradeAccount").Add<UpgradeAccount>();
    b.purchases = &scene.CreateObject("PurchaseItems").Add<PurchaseItems>();
    auto& language = scene.CreateObject("LanguageGameTrack").Add<LanguageGameTrack>();
    language.font_text = {Font{"DejaVuSans-Bold"}, Font{"DejaVuSans-Bold"}};

    builder.Stage([build, start](Scene& s) {
        QuickBuild& q = *build;
        // Built first because its root is needed by BuildStoreOverlay and by the references set
        // further down.
        GameObject& store = BuildStoreSet(q);
        BuildShowroom(q);
        GameObject& cameraObject = s.CreateObject("Main Camera");
        // About 7.3 m from the target, within the 4.5 to 10 m the rig allows, so the opening view
        // needs no correction for distance.
        cameraObject.transform.localPosition = {0, 2.2f, -7};
        cameraObject.Add<Camera>().fieldOfViewDeg = 50;
        auto& orbit = cameraObject.Add<CameraMove>();
        orbit.isGarage = true;
        orbit.target = *s.Find("target");
        orbit.minDistance = 4.5f;
        orbit.maxDistance = 10;
        orbit.yMinLimit = 4;
        orbit.yMaxLimit = 40;
        orbit.yOffset = 0.6f;
        q.menu->camera = orbit;

        // The canvas has to exist before the panel builders, which take it as their parent.
        q.canvas = &ui::Canvas(s);
        q.canvas->tag = tags::Menu;
        // The order carries dependencies: the main menu comes before the account panel, and the
        // car screen before the modes, tracks and levels, which copy its panels. Moving one of
        // these up would store empty references without an error.
        BuildMainMenu(q);
        BuildOptions(q);
        BuildCarScreen(q);
        BuildModesAndTracks(q);
        BuildLevels(q);
        BuildNotMoney(q);
        BuildAccount(q);
        BuildStoreOverlay(q, store);
        FillPrices(q);
        // The same root goes to Store, Menu and PurchaseItems, each of which keeps its own
        // reference. Menu's is the one FillQuickScreens reads for the store screen, so it must be
        // set before that call.
        q.store->store_panel = store;
        q.store->panel_menu = q.menu->panel_menu;
        q.menu->Storemenu = store;
        q.purchases->Storemenu = store;
        q.purchases->mainmenu = q.menu->panel_menu;
        // BACK and OK leave as the overlay's Back does: to where the store was opened from.
        q.store->openedFromGarage = start == QuickRaceStart::Store;
        // Holds a Ref and tests it, so a call made after the Store component is gone does nothing.
        q.purchases->leave = [way = Ref<Store>(q.store)] {
            if (way) way->BackButton();
        };
        q.purchases->notice = NoticeOn(s, *q.canvas);
        q.purchases->coins_short_str = texts::Pair("quick_race.coins_short");
        q.purchases->top_str = texts::Pair("quick_race.power_up_full");
        // Comes last because it reads the panels set above and, when the scene opens on the store,
        // calls StoreButton straight away; openedFromGarage must be set by then.
        FillQuickScreens(q, start);
    });
}

}  // namespace cs

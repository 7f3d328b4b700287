#include "garage/menu_scene.h"

#include <memory>

#include "cars/car_template.h"
#include "cars/upgrade_tables.h"
#include "common/tags.h"
#include "common/ui_kit.h"
#include "engine/back_key.h"
#include "engine/collider.h"
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "garage/localized_ui.h"
#include "garage/menu_build.h"
#include "localization/in_game.h"
#include "localization/language_script.h"
#include "localization/localized_text.h"
#include "menu/car_carousel.h"
#include "menu/garage_settings.h"
#include "menu/garage_shop.h"
#include "menu/menu_script.h"
#include "menu/mode_screen.h"
#include "menu/options.h"
#include "menu/track_list.h"
#include "progression/quest_manager.h"
#include "race/camera_move.h"
#include "race/upgrade_loader.h"
#include "vehicle/run_stats.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

Text& MenuBuild::Localized(const std::string& name, GameObject& parent, UiRect rect, LanguageTexts texts,
                           float fontSize, TextAlign align) {
    Text& text = ui::MakeText(scene, name, parent, rect, "", fontSize, align);
    Localize(text, std::move(texts));
    return text;
}

void MenuBuild::Localize(Text& text, LanguageTexts texts) { ui::Localize(text, std::move(texts)); }

namespace {

GameObject& Prop(Scene& scene, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> look,
                 Vec3 at) {
    GameObject& o = scene.CreateObject(name);
    o.tag = tags::Garage;
    o.isStatic = true;
    o.transform.localPosition = at;
    auto& r = o.Add<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = std::move(look);
    return o;
}

// The showroom: a floor the wheels rest on, a turntable under the display spot, a back wall.
void BuildShowroom(Scene& scene) {
    GameObject& floor = Prop(scene, "garage_floor", meshes::Box({40, 0.2f, 40}),
                             MakeMaterial("floor", Color::Rgb(58, 62, 70), "asphalt", 0.35f), {0, -0.1f, 0});
    floor.Add<BoxCollider>().size = {40, 0.2f, 40};
    GameObject& table = Prop(scene, "turntable", meshes::Cylinder(3.3f, 0.06f, 48),
                             MakeMaterial("turntable", Color::Rgb(96, 102, 116), "", 0.7f), {0, 0.01f, 0});
    table.transform.localRotation = Quat::Euler(0, 0, 90);
    Prop(scene, "back_wall", meshes::Box({40, 12, 0.5f}), MakeMaterial("wall", Color::Rgb(34, 38, 48)), {0, 6, 12});
    Prop(scene, "light_strip", meshes::Box({16, 0.25f, 0.3f}),
         MakeMaterial("strip", Color::Rgb(255, 190, 80), "", 0.9f), {0, 5.5f, 11.6f});
}

void BuildCars(MenuBuild& b) {
    for (int i = 0; i < 7; ++i) {
        GameObject& car = CreateCarTemplate(b.scene, i);
        // A car on show: it neither drives nor falls, and shows its upgrades on the bars.
        if (auto* body = car.Get<Rigidbody>()) body->isKinematic = true;
        auto* controller = car.Get<VehicleController>();
        controller->canControl = false;
        controller->engineRunning = false;
        // A car on show drives no run: it adds nothing to the run report.
        if (auto* stats = car.Get<RunStats>()) stats->SetEnabled(false);
        auto& upgrades = car.Add<UpgradeLoader>();
        ApplyUpgradeTables(upgrades, i);
        upgrades.car = controller;
        car.SetActive(false);
        b.menu->Cars.push_back(car);
    }
}

}  // namespace

void BuildGarageSet(MenuBuild& b) {
    Scene& scene = b.scene;
    scene.CreateObject("Sun").Add<Light>().transform().SetEulerAngles({48, 35, 0});
    auto& sky = scene.CreateObject("Environment").Add<Environment>();
    sky.skyTop = Color::Rgb(20, 24, 34);
    sky.skyHorizon = Color::Rgb(60, 66, 80);
    sky.fogColor = Color::Rgb(40, 44, 56);
    BuildShowroom(scene);

    GameObject& point = scene.CreateObject("point");
    point.tag = tags::Garage;
    point.transform.localRotation = Quat::Euler(0, 145, 0);  // a three-quarter view of the nose
    b.carousel->point = point;

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform.localPosition = {0, 2.2f, -6};
    cameraObject.transform.localRotation = Quat::Euler(14, 0, 0);
    cameraObject.Add<Camera>().fieldOfViewDeg = 50;
    auto& orbit = cameraObject.Add<CameraMove>();
    orbit.isGarage = true;
    orbit.target = point;
    orbit.minDistance = 4.5f;
    orbit.maxDistance = 8;
    orbit.yMinLimit = 4;
    orbit.yMaxLimit = 40;
    orbit.yOffset = 0.6f;
    orbit.xSpeed = 40;
    orbit.ySpeed = 20;
    b.carousel->camera = orbit;
    BuildCars(b);
}

namespace {

// Escape closes the panel that covers the screen, else asks the top screen to go back.
void BuildBackKey(MenuBuild& b) { b.scene.CreateObject("BackKey").Add<BackKey>().Follow(*b.menu, b.menu->screens); }

}  // namespace

// Build index 0: the garage with its car on display, the mode and track screens, the
// settings, the first-start welcome and the loading screen.
void BuildMenuScene(SceneBuilder& builder, std::vector<MenuScreen> more) {
    Scene& scene = builder.scene();
    auto build = std::make_shared<MenuBuild>(MenuBuild{scene});
    MenuBuild& b = *build;
    b.canvas = &ui::Canvas(scene);
    b.canvas->tag = tags::Menu;

    GameObject& menuObject = scene.CreateObject("MenuScript");
    b.menu = &menuObject.Add<MenuScript>();
    b.carousel = &menuObject.Add<CarCarousel>();
    b.shop = &menuObject.Add<GarageShop>();
    b.modes = &menuObject.Add<ModeScreen>();
    b.trackList = &menuObject.Add<TrackList>();
    b.settings = &menuObject.Add<GarageSettings>();
    FillMenuValues(b);
    b.language = &scene.CreateObject("LanguageScript").Add<LanguageScript>();
    FillMenuTexts(*b.language);
    b.inGame = &scene.CreateObject("InGame").Add<InGame>();
    b.tabs = &scene.CreateObject("options").Add<options>();
    b.quest = &scene.CreateObject("Quest_Manager").Add<Quest_Manager>();

    builder.Stage([build](Scene&) { BuildGarageSet(*build); });
    builder.Stage([build](Scene&) {
        BuildGarageUi(*build);
        BuildModeScreen(*build);
    });
    builder.Stage([build](Scene&) { BuildTrackScreen(*build); });
    std::vector<MenuScreen> screens = ListedMenuScreens();
    screens.insert(screens.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    builder.Stage([build, screens = std::move(screens)](Scene&) {
        BuildBuyPanels(*build);
        BuildSettings(*build);
        BuildCustomizeWindows(*build);
        BuildTuningScreen(*build);
        std::vector<std::pair<int, MenuScreenParts>> listed;
        int free = static_cast<int>(MenuScript::Screen::StoryMap) + 1;
        for (const MenuScreen& screen : screens) {
            const int id = screen.id >= 0 ? screen.id : free++;
            listed.emplace_back(id, screen.build(*build, id));
        }
        BuildFirstStart(*build);
        BuildMenuLoadingScreen(*build);
        BuildMenuAds(*build);
        BuildQuickRaceLinks(*build);
        FillMenuScreens(*build);
        for (const auto& [id, parts] : listed) PlaceMenuScreen(*build, id, parts);
        BuildBackKey(*build);
    });
}

}  // namespace cs

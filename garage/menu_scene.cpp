#include "garage/menu_scene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "cars/car_template.h"
#include "cars/upgrade_tables.h"
#include "common/tags.h"
#include "common/ui_kit.h"
#include "core/math.h"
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
                 Vec3 at, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateObject(name, parent);
    o.tag = tags::Garage;
    o.isStatic = parent == nullptr;
    o.transform.localPosition = at;
    auto& r = o.Add<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = std::move(look);
    return o;
}

// One ring of a lathed profile: its radius and height, the profile's outward normal there
// (radial, up) and the vertex colour, which bakes the room's light into its surfaces.
struct Ring {
    float r, y;
    Vec2 normal;
    Color color;
};

Vec3 OnRing(float r, float y, float angle) { return {r * std::sin(angle), y, r * std::cos(angle)}; }

// A surface of revolution about +Y: each pair of neighbouring rings makes a band of quads,
// facing the side the rings' normals give. Rings at the same point make a hard edge.
std::shared_ptr<Mesh> Lathe(const std::vector<Ring>& rings, int sides) {
    auto m = std::make_shared<Mesh>();
    for (int i = 0; i <= sides; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        for (const Ring& ring : rings) {
            const Vec3 n = Vec3{ring.normal.x * std::sin(a), ring.normal.y, ring.normal.x * std::cos(a)}.normalized();
            m->vertices.push_back({OnRing(ring.r, ring.y, a), n, {0, 0}, ring.color});
        }
    }
    const auto count = static_cast<uint32_t>(rings.size());
    for (uint32_t i = 0; i < static_cast<uint32_t>(sides); ++i)
        for (uint32_t k = 0; k + 1 < count; ++k) {
            const Ring &lo = rings[k], &hi = rings[k + 1];
            if (lo.r == hi.r && lo.y == hi.y) continue;
            const uint32_t a = i * count + k, b = a + 1, c = a + count + 1, d = a + count;
            // Front faces are those whose (b - a) x (c - a) points along the normal.
            const Vec3 pa = m->vertices[a].position, pb = m->vertices[b].position, pc = m->vertices[c].position;
            const Vec3 n = m->vertices[a].normal + m->vertices[c].normal;
            if (Dot(Cross(pb - pa, pc - pa), n) >= 0) m->indices.insert(m->indices.end(), {a, b, c, a, c, d});
            else m->indices.insert(m->indices.end(), {a, c, b, a, d, c});
        }
    m->Touch();
    return m;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::shared_ptr<Material> Glow(const char* name, Color color) {
    auto look = MakeMaterial(name, color);
    look->unlit = true;
    return look;
}

constexpr float kRoomRadius = 14;  // m, to the foot of the wall
constexpr float kCove = 3;         // m, the curve between floor and wall
constexpr float kRoomHeight = 9;
const Color kFloorLit = Color::Rgb(70, 75, 88), kFloorDark = Color::Rgb(17, 18, 23);
const Color kWallLow = Color::Rgb(46, 50, 62), kWallHigh = Color::Rgb(13, 14, 18);

// The floor: a pool of light round the turntable, dimming toward the walls, glossy enough
// that the key light leaves a sheen on it. One lathed mesh, lit, so the car's shadow lands.
void BuildFloor(Scene& scene) {
    std::vector<Ring> rings;
    const float reach = kRoomRadius - kCove;
    for (float r : {0.0f, 3.6f, 5.0f, 6.5f, 8.5f, reach}) {
        const float t = Clamp01((r - 3.6f) / (reach - 3.6f));
        rings.push_back({r, 0, {0, 1}, Mix(kFloorLit, kFloorDark, std::sqrt(t))});
    }
    auto look = MakeMaterial("floor", Color::White(), "", 0.75f);
    look->vertexColors = true;
    auto& ground = Prop(scene, "garage_floor", Lathe(rings, 48), look, {0, 0, 0}).Add<BoxCollider>();
    ground.size = {40, 0.2f, 40};
    ground.center = {0, -0.1f, 0};
}

// The cyclorama: the floor curves up into a round wall, so the room has no corners and the
// car stands in front of an even backdrop from every side. The wall's light is baked in:
// bright where the floor meets it, falling off upwards.
void BuildWalls(Scene& scene) {
    std::vector<Ring> rings;
    const float foot = kRoomRadius - kCove;
    constexpr int kCoveSteps = 5;
    for (int i = 0; i <= kCoveSteps; ++i) {
        const float a = 0.5f * kPi * static_cast<float>(i) / kCoveSteps;
        const float r = foot + kCove * std::sin(a), y = kCove * (1 - std::cos(a));
        rings.push_back(
            {r, y, {-std::sin(a), std::cos(a)}, Mix(kFloorDark, kWallLow, static_cast<float>(i) / kCoveSteps)});
    }
    rings.push_back({kRoomRadius, kRoomHeight * 0.55f, {-1, 0}, Mix(kWallLow, kWallHigh, 0.6f)});
    rings.push_back({kRoomRadius, kRoomHeight, {-1, 0}, kWallHigh});
    rings.push_back({kRoomRadius, kRoomHeight, {0, -1}, kWallHigh});
    rings.push_back({0, kRoomHeight, {0, -1}, Color::Rgb(10, 11, 15)});
    auto look = MakeMaterial("wall", Color::White(), "", 0.05f);
    look->vertexColors = true;
    look->unlit = true;
    Prop(scene, "back_wall", Lathe(rings, 40), look, {0, 0, 0}).Get<MeshRenderer>()->castShadows = false;
}

// Light strips: tall panels round the wall, a band along its top and a softbox over the
// turntable. Unlit, so they read as the room's lamps; each kind is one mesh.
void BuildLights(Scene& scene) {
    const float r = kRoomRadius - 0.15f;
    // A thin line of light along the top of the curve, where the wall stands up, and the
    // panels standing on it: one mesh.
    auto lamps = Lathe({{r, kCove + 0.02f, {-1, 0}, Color::White()}, {r, kCove + 0.12f, {-1, 0}, Color::White()}}, 40);
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / 12;
        meshes::AppendBox(*lamps, OnRing(r, 5.6f, a), {0.6f, 3.6f, 0.12f}, Quat::Euler(0, a * kRadToDeg, 0));
    }
    GameObject& strips = Prop(scene, "light_strip", lamps, Glow("strip", Color::Rgb(196, 208, 232)), {0, 0, 0});
    Prop(scene, "softbox", meshes::Box({7, 0.1f, 3.2f}), Glow("softbox", Color::Rgb(236, 242, 255)),
         {0, kRoomHeight - 0.3f, 0}, &strips);
}

// The turntable: a glossy disc on a dark plinth with an amber ring of light round its foot
// and marks near its rim, so its turning shows. CarCarousel turns it with the car.
void BuildTurntable(Scene& scene) {
    const Color plinth = Color::Rgb(20, 21, 26), top = Color::Rgb(84, 89, 102);
    GameObject& table = Prop(scene, "turntable",
                             Lathe({{3.55f, 0, {1, 0}, plinth},
                                    {3.55f, 0.05f, {1, 0}, plinth},
                                    {3.55f, 0.05f, {0, 1}, plinth},
                                    {3.3f, 0.05f, {0, 1}, plinth},
                                    {3.3f, 0.05f, {0, 1}, top},
                                    {0, 0.05f, {0, 1}, Mix(top, Color::White(), 0.12f)}},
                                   56),
                             MakeMaterial("turntable", Color::White(), "", 0.8f), {0, 0, 0});
    table.isStatic = false;  // it turns
    table.Get<MeshRenderer>()->material->vertexColors = true;
    auto dots = std::make_shared<Mesh>();
    for (int i = 0; i < 24; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 24;
        meshes::AppendBox(*dots, OnRing(3.08f, 0.052f, a), {0.07f, 0.012f, 0.34f}, Quat::Euler(0, a * kRadToDeg, 0));
    }
    Prop(scene, "turntable_marks", dots, Glow("marks", Color::Rgb(150, 160, 180)), {0, 0, 0}, &table)
        .Get<MeshRenderer>()
        ->castShadows = false;
    Prop(scene, "turntable_ring",
         Lathe({{3.57f, 0.02f, {1, 0}, Color::White()}, {3.57f, 0.06f, {1, 0}, Color::White()}}, 56),
         Glow("ring", Color::Rgb(255, 170, 40)), {0, 0, 0}, &table)
        .Get<MeshRenderer>()
        ->castShadows = false;
    // A soft dark patch under the car, darkest in the middle: it sets the car down on the
    // table at every quality level. A unit disc; CarCarousel stretches it to the car.
    const Color dark = Color::Rgb(4, 5, 8, 0.8f);
    auto patch = MakeMaterial("car_shadow", Color::White(), "", 0);
    patch->transparent = true;
    patch->vertexColors = true;
    Prop(scene, "car_shadow",
         Lathe({{0, 0, {0, 1}, dark},
                {0.6f, 0, {0, 1}, Color{dark.r, dark.g, dark.b, 0.7f}},
                {0.8f, 0, {0, 1}, Color{dark.r, dark.g, dark.b, 0.35f}},
                {1, 0, {0, 1}, Color{dark.r, dark.g, dark.b, 0}}},
               32),
         patch, {0, 0.06f, 0}, &table)
        .Get<MeshRenderer>()
        ->castShadows = false;
}

// The showroom: a round, lit studio with the car on a turntable in a pool of light.
void BuildShowroom(Scene& scene) {
    BuildFloor(scene);
    BuildWalls(scene);
    BuildLights(scene);
    BuildTurntable(scene);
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
    // The key light over the turntable, cool and a little dimmer than daylight: the room's
    // own lamps are the bright things in view, and the car's shadow reads on the floor.
    auto& sun = scene.CreateObject("Sun").Add<Light>();
    sun.transform().SetEulerAngles({62, 30, 0});
    sun.color = Color::Rgb(246, 244, 255);
    sun.intensity = 0.95f;
    sun.ambient = Color::Rgb(78, 86, 106);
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

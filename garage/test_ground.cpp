/*
 * Lays out a walled driving lot from code and puts a drivable car on it, with a chase camera, a
 * speed readout and touch controls. BuildTestGround runs the small builders in turn over one Scene
 * and hands the ground builders a single set of materials. The order matters at the end: the car
 * is placed before the camera takes its position from it, and the camera must exist before the HUD
 * looks it up.
 */
#include "garage/test_ground.h"

#include <cmath>
#include <memory>
#include <string>

#include "cars/car_template.h"
#include "common/profile_keys.h"
#include "common/tags.h"
#include "common/ui_kit.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "garage/paint_picker.h"
#include "localization/texts.h"
#include "race/controls.h"
#include "race/speedometer.h"
#include "store/profile_store.h"
#include "track/race_hud.h"
#include "vehicle/center_line.h"
#include "vehicle/chase_camera.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_settings.h"

namespace cs {

namespace {

// A half size: the inner wall faces are 160 m apart, and the loop's straights run 35 m inside
// them. The ramp and the cones stand in that strip, at x = -64 and around x = 64.
constexpr float kLotHalf = 80;       // m from the centre to the inside of a wall
constexpr float kLoopHalf = 45;      // m from the centre to the driving line's straights
constexpr float kCornerRadius = 20;  // m
constexpr float kStraightKmh = 100;
// Tied to the radius: 58 km/h is 16.1 m/s, which on 20 m asks for about 13 m/s² sideways. A
// tighter corner at this speed would need more grip.
constexpr float kCornerKmh = 58;

struct GroundPaint {
    std::shared_ptr<Material> asphalt = MakeMaterial("asphalt", Color::White(), "asphalt", 0.1f);
    std::shared_ptr<Material> grass = MakeMaterial("grass", Color::White(), "grass", 0.1f);
    std::shared_ptr<Material> kerb = MakeMaterial("kerb", Color::White(), "kerb", 0.1f);
    std::shared_ptr<Material> white = MakeMaterial("kerb_white", Color::Rgb(235, 235, 235), "", 0.1f);
    std::shared_ptr<Material> cone = MakeMaterial("cone", Color::Rgb(255, 120, 20), "", 0.1f);
};

void Show(GameObject& o, std::shared_ptr<Mesh> mesh, const std::shared_ptr<Material>& material) {
    auto& r = o.Add<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = material;
}

void BuildLot(Scene& scene, const GroundPaint& paint) {
    GameObject& ground = scene.CreateObject("Ground");
    auto& floor = ground.Add<BoxCollider>();
    // The slab is 2 m thick and centred 1 m down, so its top lies at y = 0. At 200 m wide it
    // reaches 20 m past the inner wall faces.
    floor.size = {2 * kLotHalf + 40, 2, 2 * kLotHalf + 40};
    floor.center = {0, -1, 0};
    floor.friction = 0.8f;
    Show(ground, meshes::Plane(2 * kLotHalf, 2 * kLotHalf, 4), paint.asphalt);

    GameObject& grass = scene.CreateObject("Grass");
    // Two centimetres lower, so the grass does not flicker through the asphalt where the planes
    // overlap.
    grass.transform.localPosition = {0, -0.02f, 0};
    Show(grass, meshes::Plane(2 * kLotHalf + 120, 2 * kLotHalf + 120, 8), paint.grass);

    // Four walls, one metre thick, striped red and white.
    const float length = 2 * kLotHalf + 2;
    // The centres sit half a metre beyond kLotHalf, which puts the inner faces at exactly 80 m.
    // The extra 2 m of length closes the corners.
    const struct {
        const char* name;
        Vec3 at;
        Vec3 size;
    } walls[] = {
        {"Wall_N", {0, 0.75f, kLotHalf + 0.5f}, {length, 1.5f, 1}},
        {"Wall_S", {0, 0.75f, -kLotHalf - 0.5f}, {length, 1.5f, 1}},
        {"Wall_E", {kLotHalf + 0.5f, 0.75f, 0}, {1, 1.5f, length}},
        {"Wall_W", {-kLotHalf - 0.5f, 0.75f, 0}, {1, 1.5f, length}},
    };
    for (const auto& w : walls) {
        GameObject& wall = scene.CreateObject(w.name);
        wall.tag = tags::Wall;
        wall.transform.localPosition = w.at;
        wall.Add<BoxCollider>().size = w.size;
        Show(wall, meshes::Box(w.size), paint.kerb);
        GameObject& stripe = scene.CreateObject(std::string(w.name) + "_Top", wall);
        // Measured from the wall's centre at 0.75 m, so the stripe spans 1.5 to 1.6 m and rests on
        // the wall's top.
        stripe.transform.localPosition = {0, 0.8f, 0};
        Show(stripe, meshes::Box({w.size.x, 0.1f, w.size.z}), paint.white);
    }
}

void BuildRamp(Scene& scene, const GroundPaint& paint) {
    const Vec3 size{6, 1.2f, 10};
    GameObject& ramp = scene.CreateObject("Ramp");
    ramp.transform.localPosition = {-64, 0, -12};
    auto& hull = ramp.Add<ConvexCollider>();
    const float x = size.x / 2, z = size.z / 2;
    // A wedge: ground level at -z, 1.2 m high at +z, about 7 degrees. Collider and mesh both take
    // their measures from size, so resize the ramp there.
    hull.points = {{-x, 0, -z}, {x, 0, -z}, {-x, 0, z}, {x, 0, z}, {-x, size.y, z}, {x, size.y, z}};
    Show(ramp, meshes::Ramp(size), paint.white);
}

void BuildSlalom(Scene& scene, const GroundPaint& paint) {
    for (int i = 0; i < 8; ++i) {
        GameObject& cone = scene.CreateObject("Cone_" + std::to_string(i));
        // Even cones stand at x = 62, odd ones at 66, 10 m apart along z from -35 to 35. The
        // height is half the collider's 0.7 m, so they start resting on the ground.
        cone.transform.localPosition = {64 + (i % 2 ? 2.0f : -2.0f), 0.35f, -35.0f + 10.0f * static_cast<float>(i)};
        auto& body = cone.Add<Rigidbody>();
        body.mass = 4;
        auto& shape = cone.Add<BoxCollider>();
        shape.size = {0.4f, 0.7f, 0.4f};
        GameObject& look = scene.CreateObject("Look", cone);
        // The turn is on the child, so it tips the mesh's X axis upright without turning the
        // parent's box collider.
        look.transform.localRotation = Quat::Euler(0, 0, 90);
        Show(look, meshes::Cylinder(0.2f, 0.7f, 12), paint.cone);
    }
}

// A rounded square driven anticlockwise seen from above: four straights and four corners.
void BuildCenterLine(Scene& scene) {
    auto& line = scene.CreateObject("CenterLine").Add<CenterLine>();
    const float inner = kLoopHalf - kCornerRadius;
    const Vec3 centres[4] = {{inner, 0, -inner}, {inner, 0, inner}, {-inner, 0, inner}, {-inner, 0, -inner}};
    for (int side = 0; side < 4; ++side) {
        // The angle where this corner's arc begins, from +X toward +Z. For side 0 it is -90, so
        // the straight runs from (-25, -45) to (25, -45) in x and z, and the arc goes on toward
        // (45, -25).
        const float startDeg = -90.0f + 90.0f * static_cast<float>(side);
        // Straight leading into the corner, then the corner's arc.
        const Vec3 from = centres[(side + 3) % 4] +
                          Vec3{std::cos(startDeg * kDegToRad), 0, std::sin(startDeg * kDegToRad)} * kCornerRadius;
        const Vec3 to =
            centres[side] + Vec3{std::cos(startDeg * kDegToRad), 0, std::sin(startDeg * kDegToRad)} * kCornerRadius;
        for (int k = 0; k < 10; ++k)
            line.points.push_back({Lerp(from, to, static_cast<float>(k) / 10), kStraightKmh, true});
        // Like the straight, the arc stops one step short, at 81 of its 90 degrees, because the
        // next straight begins at its end. The 80 points thus close the loop without a duplicate.
        for (int k = 0; k < 10; ++k) {
            const float a = (startDeg + 9.0f * static_cast<float>(k)) * kDegToRad;
            line.points.push_back(
                {centres[side] + Vec3{std::cos(a), 0, std::sin(a)} * kCornerRadius, kCornerKmh, true});
        }
    }
}

void BuildView(Scene& scene, GameObject& car) {
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform.SetEulerAngles({50, -30, 0});
    sun.Add<Light>();
    scene.CreateObject("Environment").Add<Environment>();

    GameObject& eye = scene.CreateObject("MainCamera");
    eye.transform.localPosition = car.transform.localPosition + Vec3{0, 2.3f, -6.5f};
    eye.Add<Camera>();
    eye.Add<ChaseCamera>().Follow(car);
}

// Speed readout and the on-screen driving controls, so the lot can be driven by touch too.
void BuildHud(Scene& scene, GameObject& car) {
    GameObject& canvas = ui::Canvas(scene);
    Text& speed = ui::MakeText(scene, "speed_text", canvas, ui::At({0, 0}, {30, 20}, {300, 60}, {0, 0}), "0", 40,
                               TextAlign::UpperLeft, Color::White());
    const int language = scene.engine().profile().ReadInt(keys::language, keys::kDefaultLanguage);
    ui::MakeText(scene, "kmh_txt", canvas, ui::At({0, 0}, {30, 72}, {300, 30}, {0, 0}),
                 texts::In("common.kmh", language), 22, TextAlign::UpperLeft, ui::palette::kMuted);
    auto& speedometer = canvas.Add<Speedometer>();
    speedometer.speed_text = speed;
    speedometer.vehicle = car.Get<VehicleController>();
    controls& driving = BuildDrivingControls(scene, canvas);
    // BuildView does not hand its camera back, so it is searched for here; run before BuildView,
    // this loop would bind nothing.
    for (ChaseCamera* chase : scene.FindObjectsOfType<ChaseCamera>(true))
        driving.camera_btn->Get<Button>()->OnClick(CS_OP(*chase, NextView));
    BindDrivingControls(scene, car);
    BuildPaintPicker(scene, canvas);
    VehicleSettings::Instance().controllerType = VehicleSettings::ControllerType::Mobile;
}

}  // namespace

void BuildTestGround(SceneBuilder& builder) {
    Scene& scene = builder.scene();
    VehicleSettings::Instance().behavior = VehicleSettings::Behavior::Drift;
    const GroundPaint paint;
    BuildLot(scene, paint);
    BuildRamp(scene, paint);
    BuildSlalom(scene, paint);
    BuildCenterLine(scene);

    GameObject& car = CreateCarTemplate(scene, 0);
    car.transform.localPosition = {0, 0, -kLoopHalf};
    car.transform.localRotation = Quat::Euler(0, 90, 0);  // along the bottom straight, toward +X
    BuildView(scene, car);
    BuildHud(scene, car);
}

}  // namespace cs

#include "track/track_props.h"

#include <cmath>
#include <memory>

#include "common/tags.h"
#include "common/ui_kit.h"
#include "engine/audio.h"
#include "engine/collider.h"
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "objectives/coin.h"
#include "objectives/gun_script.h"
#include "objectives/parallax.h"
#include "objectives/rotate_script.h"
#include "objectives/sound_script.h"
#include "race/nitrous.h"
#include "race/play_manager.h"
#include "race/run_coins.h"
#include "track/mesh_object.h"

namespace cs {

namespace {

GameObject& At(Scene& scene, const std::string& name, const Pose& pose) {
    GameObject& o = scene.CreateObject(name);
    o.transform.localPosition = pose.position;
    o.transform.localRotation = pose.rotation;
    return o;
}

// What one coin on the road is worth: a lap of 25 to 45 coins earns a unit of nitrous (200)
// several times over and a magnet level (1000) in one or two runs.
constexpr int kCoinValue = 30;

// Coins are small: past this they are not drawn, m.
constexpr float kCoinDrawDistanceM = 140;

GameObject& BuildCoin(Scene& scene, const TrackObjectPlacement& p, const std::string& name) {
    static const auto kLook = MakeMaterial("coin", Color::Rgb(255, 204, 40), "", 0.9f);
    static const auto kMesh = meshes::Cylinder(0.45f, 0.12f, 12);
    GameObject& o = At(scene, name, p.pose);
    o.transform.localPosition = p.pose.position + p.pose.rotation.up() * 1.0f;
    o.transform.localRotation = p.pose.rotation * Quat::Euler(0, 90, 0);
    auto& box = o.Add<BoxCollider>();
    box.size = {1.6f, 1.8f, 1.6f};
    box.isTrigger = true;
    o.Add<Coin>().value = kCoinValue;
    GameObject& disc = MeshObject(scene, "coin_disc", &o, kMesh, kLook, false);
    disc.Get<MeshRenderer>()->drawDistance = kCoinDrawDistanceM;
    return o;
}

// A sign on a mast beside the road, its board turning about the mast.
GameObject& BuildSpinner(Scene& scene, const TrackObjectPlacement& p, const std::string& name) {
    GameObject& o = At(scene, name, p.pose);
    o.isStatic = true;
    MeshObject(scene, "spinner_mast", &o, meshes::Box({0.4f, 6, 0.4f}), MakeMaterial("mast", Color::Rgb(90, 94, 104)))
        .transform.localPosition = {0, 3, 0};
    auto& collider = o.Add<BoxCollider>();
    collider.size = {0.6f, 6, 0.6f};
    collider.center = {0, 3, 0};
    GameObject& board = MeshObject(scene, "spinner_board", &o, meshes::Box({4.5f, 1.4f, 0.2f}),
                                   MakeMaterial("spinner", Color::Rgb(255, 150, 30), "checker", 0.5f));
    board.transform.localPosition = {0, 6.2f, 0};
    board.Add<rotateScript>().Axis = {0, 2, 0};
    return o;
}

// A kicker ramp at the road's edge and, on its inner side, a heavy ram that a car touching it
// arms; two seconds later it shoves outwards, off the ramp, until it meets the wall.
GameObject& BuildLauncher(Scene& scene, const TrackObjectPlacement& p, const std::string& name) {
    GameObject& o = At(scene, name, p.pose);
    const float outward = p.lateralM < 0 ? -1.0f : 1.0f;
    const Vec3 size{2.6f, 0.55f, 7};
    GameObject& ramp = MeshObject(scene, "launcher_ramp", &o, meshes::Ramp(size),
                                  MakeMaterial("ramp", Color::Rgb(230, 200, 60), "kerb"));
    ramp.isStatic = true;
    auto& hull = ramp.Add<ConvexCollider>();
    const float x = size.x / 2, z = size.z / 2;
    hull.points = {{-x, 0, -z}, {x, 0, -z}, {-x, 0, z}, {x, 0, z}, {-x, size.y, z}, {x, size.y, z}};

    GameObject& ram = MeshObject(scene, "launcher_ram", nullptr, meshes::Box({0.8f, 1.0f, 2.4f}),
                                 MakeMaterial("ram", Color::Rgb(200, 40, 40), "", 0.4f));
    ram.transform.localPosition =
        p.pose.position + p.pose.rotation.Rotate({-outward * (size.x / 2 + 0.6f), 0.55f, z - 1.4f});
    ram.transform.localRotation = p.pose.rotation;
    auto& body = ram.Add<Rigidbody>();
    body.mass = 1500;
    body.drag = 2;
    body.freezeRotation = true;
    ram.Add<BoxCollider>().size = {0.8f, 1.0f, 2.4f};
    auto& gun = ram.Add<gunScript>();
    gun.armTag = tags::Player;
    gun.clearTag = tags::Wall;
    gun.force = p.pose.rotation.right() * (outward * 1500 * 12.0f);  // 12 m/s² on the ram
    return o;
}

// A stretch of road where a crowd is heard while a car is in it.
GameObject& BuildSoundZone(Scene& scene, const TrackObjectPlacement& p, const std::string& name) {
    GameObject& o = At(scene, name, p.pose);
    o.isStatic = true;
    auto& box = o.Add<BoxCollider>();
    box.size = {18, 5, 30};
    box.center = {0, 2.5f, 0};
    box.isTrigger = true;
    GameObject& crowd = scene.CreateObject("sound", &o);
    auto& source = crowd.Add<AudioSource>();
    source.clip = {"crowd"};
    source.loop = true;
    source.volume = 0.6f;
    crowd.SetActive(false);
    o.Add<SoundScript>().sound = crowd;
    return o;
}

// An open ring seen from inside, with uv running 6 times round and once up.
std::shared_ptr<Mesh> Ring(float radius, float bottom, float top, int sides) {
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i <= sides; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const Vec3 at{std::cos(a) * radius, 0, std::sin(a) * radius};
        const Vec3 normal = Vec3{-at.x, 0, -at.z}.normalized();
        const float u = 6 * static_cast<float>(i) / static_cast<float>(sides);
        mesh->vertices.push_back({at + Vec3{0, bottom, 0}, normal, {u, 1}});
        mesh->vertices.push_back({at + Vec3{0, top, 0}, normal, {u, 0}});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(sides); ++i) {
        const uint32_t b = i * 2;
        // Both windings: seen from inside whichever way the renderer culls.
        mesh->indices.insert(mesh->indices.end(),
                             {b, b + 1, b + 2, b + 1, b + 3, b + 2, b, b + 2, b + 1, b + 1, b + 2, b + 3});
    }
    return mesh;
}

}  // namespace

GameObject* BuildTrackProp(Scene& scene, const TrackObjectPlacement& p, const std::string& name) {
    switch (p.kind) {
        case TrackObjectKind::Coin: return &BuildCoin(scene, p, name);
        case TrackObjectKind::Spinner: return &BuildSpinner(scene, p, name);
        case TrackObjectKind::Launcher: return &BuildLauncher(scene, p, name);
        case TrackObjectKind::SoundZone: return &BuildSoundZone(scene, p, name);
        default: return nullptr;
    }
}

void BuildSkyBand(Scene& scene, Vec3 center, float radiusM, float speed) {
    auto look = MakeMaterial("cloud_band", Color::Rgb(255, 255, 255, 1.0f), "clouds", 0);
    look->transparent = true;
    look->unlit = true;
    look->receivesShadows = false;
    GameObject& band =
        MeshObject(scene, "sky_band", nullptr, Ring(radiusM, radiusM * 0.05f, radiusM * 0.24f, 32), look, false);
    band.transform.localPosition = {center.x, 0, center.z};
    band.Add<Parallax>().speed = speed;
}

void BuildRunExtras(Scene& scene, PlayManager& manager) {
    manager.gameObject().Add<RunCoins>();
    auto& nitrous = manager.gameObject().Add<Nitrous>();
    GameObject* canvas = scene.Find("Canvas");
    if (!canvas) return;
    Button& fire = ui::OpButton(scene, *canvas, ui::At({1, 1}, {-112, -320}, {150, 80}), CS_OP(nitrous, Fire), "N2O",
                                ui::ButtonStyle{Color::Rgb(40, 120, 220, 0.9f), 26});
    nitrous.nitrous_count_text = ui::MakeText(scene, "nitrous_count_text", *canvas,
                                              ui::At({1, 1}, {-105, -404}, {150, 34}), "", 22, TextAlign::MiddleCenter);
    GameObject& flame =
        ui::MakePanel(scene, "nitrous_flame", fire.gameObject(), ui::Fill(-4), Color::Rgb(90, 200, 255, 0.35f));
    nitrous.nitrous_flame = flame;
}

}  // namespace cs

/*
 * Turns a track file into a playable scene. The file is read at once, and a file that fails to
 * load gives a scene with an error panel instead of a race. Otherwise the race manager is created
 * and the rest is queued as builder stages that share one TrackBuild: the first computes the
 * geometry, and the later ones turn it into surfaces, walls, scenery, gates, objects, lighting,
 * HUD and cars. Gates, finish, respawn volumes and cars are tied to the manager as they are made,
 * so it has to exist before any stage runs, and the geometry stage has to stay first.
 */
#include "track/track_scene.h"

#include <cstdlib>
#include <memory>

#include "cars/car_catalog.h"
#include "cars/car_template.h"
#include "cars/upgrade_tables.h"
#include "common/data_dir.h"
#include "common/palette_tint.h"
#include "common/tags.h"
#include "common/ui_kit.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "localization/language_game_track.h"
#include "menu/display_settings.h"
#include "objectives/collectible.h"
#include "objectives/spawn_in_checkpoint.h"
#include "objectives/trigger_block.h"
#include "objectives/trigger_checkpoint.h"
#include "objectives/trigger_flag.h"
#include "race/exhaust_flame.h"
#include "race/finish.h"
#include "race/hit_wheels.h"
#include "race/nitrous.h"
#include "race/pause_menu.h"
#include "race/play_manager.h"
#include "race/run_summary.h"
#include "race/score_drift.h"
#include "race/timer.h"
#include "race/upgrade_loader.h"
#include "track/career_levels.h"
#include "track/mesh_object.h"
#include "track/race_hud.h"
#include "track/race_minimap.h"
#include "track/scenery_backdrop.h"
#include "track/scenery_chunks.h"
#include "track/scenery_layout.h"
#include "track/track_geometry.h"
#include "track/track_props.h"
#include "vehicle/camera_fadeable.h"
#include "vehicle/chase_camera.h"
#include "vehicle/wheel_collider.h"

namespace cs {

std::string TrackDataFolder() { return DataDir() + "/tracks"; }

// The index counts from 0 and the file names from 1: index 0 gives track1.json, index 4 gives
// track5.json.
std::string TrackFile(int trackIndex) {
    return TrackDataFolder() + "/track" + std::to_string(trackIndex + 1) + ".json";
}

namespace {

// The object gets no parent, so the local position and rotation set here are also its place in the
// world.
GameObject& Place(Scene& scene, const std::string& name, Vec3 position, Quat rotation) {
    GameObject& o = scene.CreateObject(name);
    o.isStatic = true;
    o.transform.localPosition = position;
    o.transform.localRotation = rotation;
    return o;
}

// Grass leaves the switch by its break and shares the last return with any value outside the enum,
// so a ground always gets a texture name.
const char* GroundTexture(GroundTheme theme) {
    switch (theme) {
        case GroundTheme::Sand: return "sand";
        case GroundTheme::Snow: return "snow";
        case GroundTheme::AsphaltLot: return "asphalt";
        case GroundTheme::Grass: break;
    }
    return "grass";
}

// What the stages hand on to each other. `definition`, `run`, `options` and `manager` are filled
// before the first stage is queued; `geometry` stays empty until that stage has run. `manager` is
// a plain pointer to a component on an object of the scene, so nothing here deletes it.
struct TrackBuild {
    TrackDefinition definition;
    TrackGeometry geometry;
    PlayManager* manager = nullptr;
    RunSetup run;
    TrackSceneOptions options;
};

// What is drawn and what is driven on are different meshes. The road object draws the asphalt but
// collides with `roadCollision`, which takes in kerbs and shoulders too, so the kerbs and lines
// are children without colliders of their own.
void BuildSurfaces(Scene& scene, const TrackBuild& b) {
    const TrackGeometry& g = b.geometry;
    GameObject& road =
        MeshObject(scene, "Road", nullptr, g.road, MakeMaterial("asphalt", Color::White(), "asphalt"), false);
    road.isStatic = true;
    auto& surface = road.Add<MeshCollider>();
    surface.mesh = g.roadCollision;
    surface.friction = 0.9f;
    MeshObject(scene, "Kerbs", &road, g.kerbs, MakeMaterial("kerb", Color::White(), "kerb"), false);
    MeshObject(scene, "Lines", &road, g.lines, MakeMaterial("lines", Color::Rgb(240, 240, 232), "lines"), false);
    // A track with no raised road may have no structure mesh, or one without vertices; neither
    // gets an object.
    if (g.structure && !g.structure->vertices.empty())
        MeshObject(scene, "Structure", &road, g.structure, MakeMaterial("concrete", Color::Rgb(168, 164, 156)));
    GameObject& ground = MeshObject(scene, "Ground", nullptr, g.ground,
                                    MakeMaterial("ground", Color::White(), GroundTexture(b.definition.ground)), false);
    ground.isStatic = true;
    // The drawn ground runs out past any draw distance and has sloping shoulders; the collider is
    // the flat plane alone, so the two must not be swapped.
    ground.Add<MeshCollider>().mesh = g.groundCollision;
}

// Solid boxes tagged "Wall": one collider object each, drawn together as one mesh.
void BuildBoxes(Scene& scene, const std::vector<TrackBox>& boxes, const char* name, std::shared_ptr<Material> look) {
    // The boxes are appended in world coordinates, so the group object has to stay at the origin:
    // any offset on it would move the drawn mesh and, through their parent, the colliders as well.
    auto mesh = std::make_shared<Mesh>();
    for (const TrackBox& box : boxes) meshes::AppendBox(*mesh, box.center, box.halfExtents * 2, box.rotation);
    GameObject& group = MeshObject(scene, name, nullptr, mesh, std::move(look));
    group.isStatic = true;
    int i = 0;
    for (const TrackBox& box : boxes) {
        GameObject& wall = scene.CreateObject(std::string(name) + "_" + std::to_string(i++), group);
        wall.tag = tags::Wall;
        wall.isStatic = true;
        wall.transform.localPosition = box.center;
        wall.transform.localRotation = box.rotation;
        // A TrackBox holds half extents, while a collider's size is the full one: a half extent of
        // 0.5 m becomes 1 m.
        wall.Add<BoxCollider>().size = box.halfExtents * 2;
    }
}

// The walls: one strip mesh drawn and solid, tagged "Wall"; over it the fence, an undrawn
// solid strip (also "Wall": a hit ends a combo) that rays pass, so the camera still looks
// over a wall as before and a wheel never stands on one.
void BuildWalls(Scene& scene, const TrackBuild& b) {
    const TrackGeometry& g = b.geometry;
    GameObject& walls =
        MeshObject(scene, "Walls", nullptr, g.wallMesh, MakeMaterial("wall", Color::Rgb(214, 218, 224), "", 0.1f));
    walls.tag = tags::Wall;
    walls.isStatic = true;
    walls.Add<MeshCollider>().mesh = g.wallMesh;
    GameObject& fences = scene.CreateObject("Fences");
    fences.tag = tags::Wall;
    fences.isStatic = true;
    auto& fence = fences.Add<MeshCollider>();
    fence.mesh = g.fenceMesh;
    fence.hitByRays = false;
    // Pillars go through BuildBoxes and so carry the "Wall" tag too: whatever looks for that tag
    // treats hitting one like hitting the wall strip.
    BuildBoxes(scene, g.pillars, "Pillars", MakeMaterial("pillar", Color::Rgb(150, 146, 140)));
}

// The object's origin is the middle of the box, not its foot. Callers that stand something on the
// road must pass a centre raised by half the height and place child meshes relative to that
// middle.
GameObject& TriggerBox(Scene& scene, const std::string& name, Vec3 center, Quat rotation, Vec3 size) {
    GameObject& o = Place(scene, name, center, rotation);
    auto& box = o.Add<BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return o;
}

// A gate: a trigger box standing on the road that closes into a solid block behind the car,
// and the point past it where a car that falls afterwards is put back.
void BuildGates(Scene& scene, TrackBuild& b) {
    // The looks are made once, ahead of the loop, and shared by the gates; changing one of these
    // materials later changes it on all the objects that use it.
    auto gateLook = MakeMaterial("gate", Color::Rgb(255, 176, 32, 0.55f));
    gateLook->transparent = true;
    auto postLook = MakeMaterial("gate_post", Color::Rgb(40, 44, 56), "", 0.5f);
    auto finishPostLook = MakeMaterial("finish_post", Color::Rgb(40, 44, 56), "", 0.5f);
    int i = 0;
    for (const TrackGate& gate : b.geometry.gates) {
        // `gate.center` lies half the height above the road, so this goes back down along the
        // gate's own up axis, which also holds on a banked road. For a gate 6 m high the object
        // lands 3 m below the centre, on the surface, and `box.center` lifts the trigger by the
        // same 3 m.
        const Vec3 base = gate.center - gate.rotation.up() * (gate.size.y * 0.5f);
        GameObject& object = Place(scene, "gate_" + std::to_string(i), base, gate.rotation);
        object.Add<CameraFadeable>();
        auto& box = object.Add<BoxCollider>();
        box.size = gate.size;
        box.center = {0, gate.size.y * 0.5f, 0};
        box.isTrigger = true;
        auto& checkpoint = object.Add<Trigger_checkpoint>();
        GameObject& block = MeshObject(scene, "gateMesh", &object, meshes::Box(gate.size), gateLook);
        block.transform.localPosition = box.center;
        block.Add<PaletteTint>().role = PaletteRole::GateClosed;
        // The block fills the same space as the trigger and starts hidden, so an unpassed gate
        // shows just its posts. The checkpoint gets a reference to it on the next line.
        block.SetActive(false);
        checkpoint.gateMesh = block;
        GameObject& respawn = scene.CreateObject("respawnPoint", &object);
        // The respawn pose is in world space but the point is a child of the gate, so the world
        // setters are needed. Written as a local position, a pose at z = 105 under a gate at z =
        // 100 would end up near z = 205.
        respawn.transform.SetPosition(gate.respawn.position);
        respawn.transform.SetRotation(gate.respawn.rotation);
        checkpoint.respawnPoint = respawn;
        checkpoint.man = *b.manager;
        // Posts at both sides show where the gate stands while it is open.
        for (float side : {-0.5f, 0.5f}) {
            GameObject& post =
                MeshObject(scene, "gate_post", &object, meshes::Box({0.4f, gate.size.y, 0.4f}), postLook);
            // `side` is half the width to the left or right: on a gate 12 m wide the posts stand
            // at -6 m and +6 m, on the edges of the trigger.
            post.transform.localPosition = box.center + Vec3{side * gate.size.x, 0, 0};
            post.Add<PaletteTint>().role = PaletteRole::GateOpen;
        }
        // Gates are appended in the order of the geometry, which is that of the track data, so a
        // position in `triggers` matches the number in the object's name.
        b.manager->triggers.push_back(object);
        ++i;
    }
    const TrackGate& f = b.geometry.finish;
    // Unlike a gate, the finish has its origin at the middle of its box, so the heights below
    // count from there, not from the road.
    GameObject& finish = TriggerBox(scene, "finish", f.center, f.rotation, f.size);
    finish.Add<Finish>().man = *b.manager;
    finish.Add<CameraFadeable>();
    auto bannerLook = MakeMaterial("finish_banner", Color::White(), "kerb", 0.1f);
    GameObject& banner = MeshObject(scene, "finish_banner", &finish, meshes::Box({f.size.x, 1.0f, 0.3f}), bannerLook);
    banner.transform.localPosition = {0, f.size.y * 0.5f, 0};
    banner.Add<PaletteTint>().role = PaletteRole::FinishLine;
    for (float side : {-0.5f, 0.5f}) {
        GameObject& post =
            MeshObject(scene, "finish_post", &finish, meshes::Box({0.5f, f.size.y + 1, 0.5f}), finishPostLook);
        // The post is 1 m taller than the box and raised by half of that, which keeps its foot on
        // the road. With a box 6 m high it is 7 m long and runs from -3 m to +4 m around the
        // centre, while the banner spans 2.5 m to 3.5 m.
        post.transform.localPosition = {side * f.size.x, 0.5f, 0};
    }
}

// These volumes are stored with half extents, hence the doubling to a full trigger size. Each one
// gets the manager, as the gates do.
void BuildRespawn(Scene& scene, TrackBuild& b) {
    int i = 0;
    for (const TrackBox& box : b.geometry.respawnVolumes) {
        GameObject& o =
            TriggerBox(scene, "respawn_" + std::to_string(i++), box.center, box.rotation, box.halfExtents * 2);
        o.Add<SpawnInCheckpoint>().man = *b.manager;
    }
}

// The white sign a flag's cloth bears on both faces, so its meaning does not rest on colour
// alone: a plus on a bonus flag, a minus on a penalty flag; none on the others.
std::shared_ptr<Mesh> FlagSign(PaletteRole role) {
    // A null mesh tells the caller that this role has no sign, and no sign object is made then.
    if (role != PaletteRole::FlagBonus && role != PaletteRole::FlagPenalty) return nullptr;
    auto mesh = std::make_shared<Mesh>();
    // The cloth is 0.05 m thick and the bar 0.08 m, so it stands out 0.015 m on either face. The
    // plus is this same bar with an upright one laid across it.
    meshes::AppendBox(*mesh, {}, {0.5f, 0.12f, 0.08f});  // thicker than the cloth: it shows on both faces
    if (role == PaletteRole::FlagBonus) meshes::AppendBox(*mesh, {}, {0.12f, 0.5f, 0.08f});
    return mesh;
}

// The object of a placement; the camera sees through every one of them.
GameObject& BuildObject(Scene& scene, const TrackObjectPlacement& p, int index) {
    // Trigger kinds are raised along the surface normal by half their height, so that the box
    // rests on the road even where it is banked or sloping: a flag's box is 3 m high and its
    // centre sits 1.5 m up. Meshes hung on the object are then placed from that centre.
    const std::string name = "objective_" + std::to_string(index);
    const Vec3 at = p.pose.position;
    const Quat rot = p.pose.rotation;
    // Expects a parent whose origin is 1.5 m above the road: the 3 m pole at local zero then
    // reaches from the surface to the top of the trigger. The cloth starts at the pole's axis and
    // hangs to one side, from 2.1 m to 2.9 m above the road.
    auto pole = [&](GameObject& parent, PaletteRole role) {
        MeshObject(scene, "pole", &parent, meshes::Box({0.12f, 3.0f, 0.12f}),
                   MakeMaterial("pole", Color::Rgb(230, 230, 230)))
            .transform.localPosition = {0, 0, 0};
        GameObject& flag = MeshObject(scene, "cloth", &parent, meshes::Box({1.2f, 0.8f, 0.05f}),
                                      MakeMaterial("cloth", RoleColor(role, 0)));
        flag.transform.localPosition = {0.6f, 1.0f, 0};
        flag.Add<PaletteTint>().role = role;
        if (auto sign = FlagSign(role))
            MeshObject(scene, "cloth_sign", &flag, sign,
                       MakeMaterial("flag_sign", Color::Rgb(250, 250, 250), "", 0.1f));
    };
    switch (p.kind) {
        case TrackObjectKind::Circle: {
            GameObject& o = TriggerBox(scene, name, at + rot.up() * 2.2f, rot, {5.0f, 4.4f, 1.5f});
            o.Add<TriggerCircle>();
            auto ring = std::make_shared<Mesh>();
            // Twelve bars on a circle of radius 2.2 m, which just touches the road. Neighbours are
            // about 1.15 m apart along the circle and each bar is 1.2 m long, so they overlap
            // slightly and the ring has no gaps. The extra 90 degrees turn a bar along the circle:
            // the first, at x = 2.2, stands upright.
            for (int k = 0; k < 12; ++k) {
                const float a = 2 * kPi * static_cast<float>(k) / 12;
                meshes::AppendBox(*ring, {std::cos(a) * 2.2f, std::sin(a) * 2.2f, 0}, {1.2f, 0.25f, 0.25f},
                                  Quat::Euler(0, 0, a * kRadToDeg + 90));
            }
            MeshObject(scene, "ring", &o, ring, MakeMaterial("circle", Color::Rgb(80, 200, 255), "", 0.6f), false);
            return o;
        }
        case TrackObjectKind::FlagBonus:
        case TrackObjectKind::FlagPenalty: {
            GameObject& o = TriggerBox(scene, name, at + rot.up() * 1.5f, rot, {2.5f, 3.0f, 2.5f});
            // Both kinds use the same component, and `id_flag` alone tells bonus from penalty; the
            // pole's role has to be chosen by the same test so that look and effect agree.
            o.Add<TriggerFlag>().id_flag =
                p.kind == TrackObjectKind::FlagBonus ? TriggerFlag::kBonus : TriggerFlag::kPenalty;
            pole(o, p.kind == TrackObjectKind::FlagBonus ? PaletteRole::FlagBonus : PaletteRole::FlagPenalty);
            return o;
        }
        case TrackObjectKind::FlagCheckpoint:
        case TrackObjectKind::FlagPoint: {
            GameObject& o = TriggerBox(scene, name, at + rot.up() * 1.5f, rot, {2.5f, 3.0f, 2.5f});
            if (p.kind == TrackObjectKind::FlagCheckpoint) o.Add<FlagCheckPoint>();
            else o.Add<FlagPoint>();
            pole(o, p.kind == TrackObjectKind::FlagCheckpoint ? PaletteRole::FlagCheckpoint : PaletteRole::FlagPoint);
            return o;
        }
        case TrackObjectKind::CrashBox: {
            GameObject& o = TriggerBox(scene, name, at + rot.up() * 0.6f, rot, {1.2f, 1.2f, 1.2f});
            o.Add<CrashBox>();
            MeshObject(scene, "crate", &o, meshes::Box({1.2f, 1.2f, 1.2f}),
                       MakeMaterial("crate", Color::Rgb(176, 120, 62)));
            return o;
        }
        case TrackObjectKind::Block: {
            GameObject& o = TriggerBox(scene, name, at + rot.up() * 0.5f, rot, {2.0f, 1.0f, 1.0f});
            o.Add<Trigger_block>();
            MeshObject(scene, "block", &o, meshes::Box({2.0f, 1.0f, 1.0f}),
                       MakeMaterial("block", Color::Rgb(200, 200, 206)));
            return o;
        }
        case TrackObjectKind::Coin:
        case TrackObjectKind::Spinner:
        case TrackObjectKind::Launcher:
        case TrackObjectKind::SoundZone:
            // These four are the kinds BuildTrackProp knows. Should it return null for one, the
            // break leads to the empty marker below, so the caller still gets an object.
            if (GameObject* prop = BuildTrackProp(scene, p, name)) return *prop;
            break;
        case TrackObjectKind::Cone: {
            // The one kind here whose object stands directly on the road and has no collider; the
            // mesh is raised by half its 0.7 m height instead.
            GameObject& o = Place(scene, name, at, rot);
            MeshObject(scene, "cone", &o, meshes::Box({0.4f, 0.7f, 0.4f}),
                       MakeMaterial("cone", Color::Rgb(255, 110, 20)))
                .transform.localPosition = {0, 0.35f, 0};
            return o;
        }
    }
    return Place(scene, name, at, rot);  // a kind the loader let through: an empty marker
}

// The number in a name is the placement's position in the geometry's list, counted across all
// kinds: a coin that comes third is objective_2.
void BuildObjectives(Scene& scene, const TrackBuild& b) {
    int i = 0;
    for (const TrackObjectPlacement& p : b.geometry.objects) BuildObject(scene, p, i++).Add<CameraFadeable>();
    auto& line = scene.CreateObject("CenterLine").Add<CenterLine>();
    line.points = b.geometry.centerLine;
    // A loop closes the line from its last point back to the first, since the samples do not
    // repeat the first one.
    line.closed = b.geometry.loop;
    line.finishMetres = b.definition.finishM;
}

// Builds one car for each catalog index and appends them in that order, so a position in
// `player_cars` is also the car's catalog index. Skipping a car here would shift the ones after
// it.
void BuildCars(Scene& scene, TrackBuild& b) {
    for (int i = 0; i < kCarCount; ++i) {
        GameObject& car = CreateCarTemplate(scene, i);
        auto& scoring = car.Add<ScoreDrift>();
        scoring.vehicle = car;
        // Scoring is attached but switched off, so something has to enable it before drifts count.
        scoring.SetEnabled(false);
        ApplyUpgradeTables(car.Add<UpgradeLoader>(), i);
        auto& wheels = car.Add<HitWheels>();
        // The lookup uses what FindChild returns without a check, so the car template must have
        // wheel children with exactly these four names.
        auto wheel = [&](const char* n) { return car.FindChild(n)->Get<WheelCollider>(); };
        wheels.FL = wheel("Wheel_FL");
        wheels.FR = wheel("Wheel_FR");
        wheels.RL = wheel("Wheel_RL");
        wheels.RR = wheel("Wheel_RR");
        wheels.body = car.Get<Rigidbody>();
        BindDrivingControls(scene, car);
        // The cars start inactive, and deactivating comes last, once the components and controls
        // are in place.
        car.SetActive(false);
        b.manager->player_cars.push_back(car);
    }
}

// The sun, sky and horizon of the track's time of day.
void BuildWorld(Scene& scene, TrackBuild& b) {
    const SkyLook& sky = b.definition.scenery.sky;
    GameObject& sunObject = scene.CreateObject("Sun");
    auto& sun = sunObject.Add<Light>();
    sun.color = sky.sun;
    sun.intensity = sky.sunIntensity;
    sun.ambient = sky.ambient;
    // SunDirection is negated because a light shines along its forward axis, so it has to face
    // away from the sun.
    sunObject.transform.localRotation = Quat::LookRotation(-SunDirection(sky), Vec3::Up());
    auto& environment = scene.CreateObject("Environment").Add<Environment>();
    environment.skyTop = sky.top;
    environment.skyHorizon = sky.horizon;
    environment.fogColor = sky.fog;
    environment.fogStart = sky.fogStartM;
    environment.backdrop = BuildBackdrop(b.definition.scenery);
}

// Props a small way off the road are left out past this, m (the quality level may say less).
constexpr float kSmallPropDistanceM = 150;

// The props around the road, merged by cell into a few static meshes of one material. They
// stand clear of the walls, where the chase camera never goes, so they need no fading.
void BuildScenery(Scene& scene, const TrackBuild& b) {
    const std::vector<PropPlacement> props = LayOutScenery(b.definition, b.geometry);
    if (props.empty()) return;
    PropStyle style;
    // Snow and sand come from the ground theme, not from the scenery block, so props match the
    // surface they stand on; on grass and asphalt both flags stay false.
    style.snowy = b.definition.ground == GroundTheme::Snow;
    style.sandy = b.definition.ground == GroundTheme::Sand;
    style.foliage = b.definition.scenery.foliage;
    style.facades = b.definition.scenery.facades;
    auto look = MakeMaterial("scenery", Color::White(), "", 0);
    // The colours are in the vertices, which is what lets trees, rocks or houses be merged and
    // still share this one white material.
    look->vertexColors = true;
    look->faceted = true;
    look->receivesShadows = false;
    GameObject& root = scene.CreateObject("Scenery");
    root.isStatic = true;
    int i = 0;
    // Scenery casts no shadow: it stands beyond the walls, out of the shadow map's reach or
    // nearly, and drawing its merged chunks into the map cost a CPU renderer a quarter of a
    // frame (track 1, level 4: 27-30 fps with, 34-35 without).
    for (const SceneryChunk& chunk : MergeScenery(props, style)) {
        GameObject& o = MeshObject(scene, "scenery_" + std::to_string(i++), &root, chunk.mesh, look, false);
        o.isStatic = true;
        if (chunk.small) o.Get<MeshRenderer>()->drawDistance = kSmallPropDistanceM;
    }
}

// A story map level played on this track: its rewards and its countdown. The timer shows
// the seconds of its first minute, then counts 59 a minute, so T seconds start at
// (T - 1) / 60 minutes and the rest.
void ApplyCareerLevel(Scene& scene, PlayManager& manager, const RunSetup& run) {
    const std::vector<CareerLevel> levels = CareerLevels(scene.engine().log());
    const CareerLevel* level = FindCareerLevel(levels, run.careerLevel);
    // `level` points into `levels`, so that vector must live as long as the pointer is used. An
    // unknown level, or one that belongs to another track, leaves the manager and the track's own
    // countdown as they were.
    if (!level || level->track != run.track) return;
    manager.careerLevel = level->level;
    manager.careerWinReward = level->winReward;
    manager.careerLoseReward = level->loseReward;
    if (auto* timer = manager.gameObject().Get<Timer>()) {
        // Taking 1 off before dividing keeps the seconds between 1 and 60 for any positive time:
        // 60 s gives 0 min 60 s, 120 s gives 1 min 60 s, 121 s gives 2 min 1 s.
        const int minutes = (level->timeSeconds - 1) / 60;
        timer->minutes = static_cast<float>(minutes);
        timer->seconds = static_cast<float>(level->timeSeconds - 60 * minutes);
    }
}

// The nitrous flame at the car's pipes: unlit and see-through, hidden until a boost burns.
void BuildExhaustFlame(Scene& scene, PlayManager& manager) {
    // Nitrous is added by BuildRunExtras, so this has to run after it; before it, the lookup finds
    // nothing and no flame is made.
    auto* nitrous = manager.gameObject().Get<Nitrous>();
    if (!nitrous) return;
    auto look = MakeMaterial("nitrous_flame", Color::White(), "", 0);
    look->unlit = look->transparent = look->vertexColors = true;
    look->receivesShadows = false;
    GameObject& flame = MeshObject(scene, "exhaust_flame", nullptr, std::make_shared<Mesh>(), look, false);
    flame.Add<ExhaustFlame>();
    flame.SetActive(false);
    nitrous->exhaust_flame = flame;
}

// The order inside matters: the manager gets its countdown before a career level may replace it,
// the HUD is built before the parts that look up its "Canvas", and the nitrous component is added
// before its flame.
void BuildRace(Scene& scene, TrackBuild& b) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.Add<Camera>().farClip = 1200;
    auto& chase = cameraObject.Add<ChaseCamera>();
    cameraObject.transform.localPosition = b.geometry.spawn.position + Vec3{0, 3, -8};

    GameObject& spawn = Place(scene, "spawn_0", b.geometry.spawn.position, b.geometry.spawn.rotation);
    b.manager->spawnLocations = {spawn};
    b.manager->carCamera = chase;
    // The manager's own object, because BuildTrackScene puts the Timer on the same object as the
    // PlayManager.
    b.manager->timer = b.manager->gameObject();
    // The cast drops the fraction of the heading: 87.9 degrees is stored as 87.
    b.manager->trans = static_cast<int>(b.geometry.spawn.rotation.eulerAngles().y);
    b.manager->fixedReward = b.definition.fixedReward;
    if (auto* timer = b.manager->gameObject().Get<Timer>())
        timer->minutes = static_cast<float>(b.definition.countdownMinutes);
    b.manager->setup = b.run;
    // Has to follow the assignment of `countdownMinutes` above, which would otherwise overwrite
    // the level's minutes.
    ApplyCareerLevel(scene, *b.manager, b.run);

    auto& pause = scene.CreateObject("PauseMenu").Add<PauseMenu>();
    pause.cam = chase;
    pause.man = *b.manager;
    auto& language = scene.CreateObject("LanguageGameTrack").Add<LanguageGameTrack>();
    BuildRaceHud(scene, {b.manager, &pause, &chase, &language});
    BuildRunExtras(scene, *b.manager);
    BuildExhaustFlame(scene, *b.manager);
    b.manager->sceneMode = b.options.mode;
    if (b.definition.skyScroll > 0) {
        const Vec3 low = b.geometry.boundsMin, high = b.geometry.boundsMax;
        // Half the diagonal of the bounds reaches their farthest corner, and 120 m more keeps the
        // clouds beyond the road. Flat bounds of 600 by 800 m have a diagonal of 1000 m, so the
        // radius is 620 m.
        BuildSkyBand(scene, (low + high) * 0.5f, (high - low).length() * 0.5f + 120, b.definition.skyScroll);
    }
    // The canvas is used without a null check, so the HUD must have been built by now.
    BuildMinimap(scene, *scene.Find("Canvas"), b.geometry.centerLine, *b.manager);
    if (RunSummary* summary = b.manager->summary.get()) {
        // A track number of 0 or less means that none was given, and the scene's build index
        // stands in for it.
        summary->track = b.options.trackNumber > 0 ? b.options.trackNumber : scene.buildIndex();
        summary->starScores = b.definition.starScores;
    }
}

// A scene that says what went wrong with the track file and offers the way back.
void BuildBrokenTrack(Scene& scene, const std::string& error) {
    scene.engine().log().Write("track: " + error);
    GameObject& canvas = ui::Canvas(scene);
    GameObject& box = ui::MakePanel(scene, "track_error", canvas, ui::At({0.5f, 0.5f}, {0, 0}, {900, 260}));
    ui::MakeText(scene, "track_error_text", box, ui::Fill(24), "This track could not be loaded:\n" + error, 22);
    // BuildRace, which makes the camera of a normal run, is never reached on this path, so the
    // scene gets a plain one here.
    scene.CreateObject("Main Camera").Add<Camera>();
}

}  // namespace

void BuildTrackScene(SceneBuilder& builder, const std::string& trackFile, const RunSetup& run,
                     TrackSceneOptions options) {
    Scene& scene = builder.scene();
    // The stages can run after this function has returned, so each lambda holds its own shared
    // pointer and the data lives until the last of them is gone. Capturing a local by reference
    // would leave them with a dangling one.
    auto build = std::make_shared<TrackBuild>();
    build->run = run;
    build->options = options;
    std::string error;
    // Loaded here and not in a stage, so that a bad file is known before a manager is made or any
    // stage is queued.
    if (!LoadTrackDefinition(trackFile, build->definition, error)) {
        BuildBrokenTrack(scene, error);
        return;
    }
    // The profile's text size and palette, for a run started straight on the track too.
    scene.CreateObject("DisplaySettings").Add<DisplaySettings>();
    GameObject& managerObject = scene.CreateObject("PlayManager");
    auto& timer = managerObject.Add<Timer>();
    // The timer is disabled from the start so that the countdown does not run while the stages are
    // still building the track.
    timer.SetEnabled(false);
    build->manager = &managerObject.Add<PlayManager>();

    // Must stay the first stage: the ones below read `geometry`, and before this it holds no
    // samples, meshes or gates.
    builder.Stage([build](Scene&) { build->geometry = BuildTrackGeometry(build->definition); });
    builder.Stage([build](Scene& s) { BuildSurfaces(s, *build); });
    builder.Stage([build](Scene& s) { BuildWalls(s, *build); });
    builder.Stage([build](Scene& s) { BuildScenery(s, *build); });
    builder.Stage([build](Scene& s) {
        BuildGates(s, *build);
        BuildRespawn(s, *build);
        BuildObjectives(s, *build);
    });
    // BuildRace fills in the manager's camera, spawn and run setup, and BuildCars then adds the
    // cars to that same manager.
    builder.Stage([build](Scene& s) {
        BuildWorld(s, *build);
        BuildRace(s, *build);
        BuildCars(s, *build);
    });
}

}  // namespace cs

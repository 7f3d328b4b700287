/*
 * Plays a track from start to finish in a private engine and collects the figures of the run.
 * Setup comes in a fixed order: the road is built from the track definition, the profile and car
 * choice are written, and only then is the scene loaded and ticked once so that there is a car to
 * drive. After that each frame reads the car, lets the player choose keys, sends the key changes,
 * reports to the trace and ticks the engine. Score rises between ticks become the list of banked
 * combos.
 */
#include "handling/track_drive.h"

#include <memory>

#include "common/garage_choice.h"
#include "common/profile_keys.h"
#include "common/tags.h"
#include "core/display_options.h"
#include "core/input.h"
#include "core/log.h"
#include "core/quality.h"
#include "core/run_report.h"
#include "core/time.h"
#include "engine/advertising_service.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/font_measurer.h"
#include "engine/game_object.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui_pointer.h"
#include "garage/game_scenes.h"
#include "handling/wall_hits.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "race/play_manager.h"
#include "race/score_drift.h"
#include "store/profile_store.h"
#include "track/track_definition.h"
#include "track/track_geometry.h"
#include "track/track_scene.h"
#include "vehicle/run_stats.h"
#include "vehicle/vehicle_settings.h"

namespace cs {

namespace {

// The heading comes from the forward vector's X and Z alone, so a nose along +X gives a quarter
// turn, about 1.57. Without a Rigidbody the velocity keeps its default.
CarView ViewOf(const GameObject& car) {
    CarView v;
    v.position = car.transform.position();
    const Vec3 f = car.transform.forward();
    v.headingRad = std::atan2(f.x, f.z);
    if (const auto* body = car.Get<Rigidbody>()) v.velocity = body->velocity();
    return v;
}

// Presses and releases keys so exactly `keys` are held from the next frame on.
void Hold(Input& in, const HeldKeys& keys, HeldKeys& held) {
    // Only changes are sent: a key held over ten frames gives one press event, then one release.
    const auto set = [&](Key key, bool now, bool was) {
        if (now != was) in.KeyEvent(key, now);
    };
    set(Key::Up, keys.up, held.up);
    set(Key::Down, keys.down, held.down);
    set(Key::Left, keys.left, held.left);
    set(Key::Right, keys.right, held.right);
    set(Key::Space, keys.space, held.space);
    held = keys;
}

}  // namespace

TrackDriveResult DriveTrack(const TrackDriveOptions& options, const TrackTrace& trace) {
    TrackDriveResult out;
    TrackDefinition def;
    std::string error;
    // The range test runs first, so TrackFile, which counts from 0, gets no index outside the
    // table; build index 3 asks for file 2.
    if (options.buildIndex < 1 || options.buildIndex > kTrackCount ||
        !LoadTrackDefinition(TrackFile(options.buildIndex - 1), def, error))
        return out;
    const TrackRoad road = TrackRoad::FromGeometry(BuildTrackGeometry(def));

    // The engine is built on the log and the store, so both are declared before it and destroyed
    // after it.
    StderrLog log{false};
    ProfileStore store{log};
    store.OpenInMemory();
    auto engine = std::make_unique<Engine>(store, log);
    VehicleSettings::Instance().Reset();
    RegisterGameScenes(engine->scenes());
    store.WriteInt(keys::TrackMode, options.mode);
    GarageChoice::carIndex = options.car;
    store.WriteInt(keys::CarBought(options.car), 1);
    engine->input().drive.autopilot = options.pilot == TrackPilot::Autopilot;
    if (!engine->scenes().LoadScene(options.buildIndex)) return out;
    engine->Tick();  // the manager spawns the car
    PlayManager* manager = PlayManager::man.get();
    GameObject* car = manager ? manager->playerObj.get() : nullptr;
    if (!car || !manager->dr) return out;
    out.loaded = true;
    WallHits& hits = car->Add<WallHits>();

    KeyboardPlayer player(road, options.style);
    HeldKeys held;
    int lastScore = 0;
    // One tick is counted as 1/60 s, so 300 seconds allow 18000 frames.
    const long frames = static_cast<long>(options.maxSeconds * 60);
    for (long f = 0; f < frames && manager->result() == PlayManager::RunResult::Open; ++f) {
        const CarView view = ViewOf(*car);
        if (options.pilot == TrackPilot::Keyboard) Hold(engine->input(), player.Decide(view), held);
        if (trace) trace(engine->time().time(), held, view, options.pilot == TrackPilot::Keyboard ? &player : nullptr);
        engine->Tick();
        const int score = manager->dr->score_total;
        // A combo shows only as a rise in the total: 1000 before the tick and 1500 after it
        // records 500 points. Two banked in the same tick would appear as one entry.
        if (score > lastScore) out.combos.push_back({engine->time().time(), score - lastScore, hits.count});
        lastScore = score;
    }
    const PlayManager::RunResult r = manager->result();
    out.result = r == PlayManager::RunResult::Won ? "win" : r == PlayManager::RunResult::Lost ? "lose" : "none";
    out.score = manager->dr->score_total;
    out.money = manager->money;
    out.bestCombo = manager->dr->best_combo;
    out.wallHits = hits.count;
    out.wallHitSeconds = hits.seconds;
    if (const auto* stats = car->Get<RunStats>()) out.driftSeconds = stats->driftSeconds();
    out.runSeconds = engine->time().time();
    return out;
}

}  // namespace cs

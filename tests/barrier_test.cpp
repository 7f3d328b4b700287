// The walls along the tracks: cars thrown at the walls of the first track, at several speeds
// and angles and in a drift, stay on the road: never on top of a wall, never past one, and no
// wheel ever stands on one. A glancing hit slides along the wall without catching on a seam.
// A ray (the camera's) stops at a wall but passes the undrawn fence over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/input.h"
#include "engine/collider.h"
#include "engine/raycast.h"
#include "engine/rigidbody.h"
#include "garage/game_scenes.h"
#include "menu/menu_script.h"
#include "race/play_manager.h"
#include "test_support.h"
#include "track/track_definition.h"
#include "track/track_geometry.h"
#include "track/track_scene.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/wheel_collider.h"

namespace cs {
namespace {

struct WallHit {
    const char* name;
    int car;
    float distanceM;   // start on the centre line of track 1
    float lateralM;    // + to the right of it
    float headingDeg;  // travel against the road's direction, - toward the left wall
    float kmh;
    float yawDeg = 0;  // nose against the travel: a drift
    float steer = 0;
    float handbrake = 0;
    bool glancing = false;  // slides along the wall: no stop dead, no roll
};

const TrackSample& NearestSample(const TrackGeometry& g, Vec3 p) {
    return *std::min_element(g.samples.begin(), g.samples.end(), [p](const TrackSample& a, const TrackSample& b) {
        return (a.position - p).lengthSquared() < (b.position - p).lengthSquared();
    });
}

const TrackBox& NearestWall(const TrackGeometry& g, Vec3 p) {
    return *std::min_element(g.walls.begin(), g.walls.end(), [p](const TrackBox& a, const TrackBox& b) {
        return (a.center - p).lengthSquared() < (b.center - p).lengthSquared();
    });
}

class WallHitTest : public ::testing::TestWithParam<WallHit> {
protected:
    static void SetUpTestSuite() {
        std::string error;
        TrackDefinition def;
        if (LoadTrackDefinition(TrackFile(0), def, error)) geo = BuildTrackGeometry(def);
    }
    void SetUp() override {
        ASSERT_FALSE(geo.walls.empty());
        RegisterGameScenes(t.engine.scenes());
        MenuScript::CarIndex = GetParam().car;
        t.profile.WriteInt("TrackMode", 1);
        ASSERT_TRUE(t.engine.scenes().LoadScene(1));
        t.Frames(2);
        car = PlayManager::man->playerObj.get();
        ASSERT_NE(car, nullptr);
    }
    void TearDown() override { MenuScript::CarIndex = 0; }

    // Puts the car at the case's start with its speed, holding full throttle and its steering.
    void Launch(const WallHit& c) {
        const TrackSample s = geo.FrameAt(c.distanceM);
        const Quat travel = Quat::AngleAxis(c.headingDeg, Vec3::Up()) * Quat::LookRotation(s.forward, Vec3::Up());
        car->transform.SetPosition(s.position + s.right * c.lateralM + Vec3::Up() * 0.05f);
        car->transform.SetRotation(Quat::AngleAxis(c.yawDeg, Vec3::Up()) * travel);
        auto& body = *car->Get<Rigidbody>();
        body.SetVelocity(travel.forward() * (c.kmh / 3.6f));
        body.SetAngularVelocity({});
        DriveCommand& drive = t.engine.input().drive;
        drive.active = true;
        drive.throttle = 1;
        drive.steer = c.steer;
        drive.handbrake = c.handbrake;
    }

    static inline TrackGeometry geo;  // the scene's walls, as the builder placed them
    testing::TestEngine t;
    GameObject* car = nullptr;
};

TEST_P(WallHitTest, TheCarStaysOnTheRoadBelowTheWallTop) {
    const WallHit& c = GetParam();
    Launch(c);
    const auto& shell = *car->Get<BoxCollider>();
    const auto& controller = *car->Get<VehicleController>();
    const auto& body = *car->Get<Rigidbody>();
    bool reached = false;  // the car touched the wall at some point
    float lastKmh = c.kmh;
    for (int frame = 0; frame < 240; ++frame) {
        t.engine.Tick();
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Vec3 centre = car->transform.TransformPoint(shell.center);
        const TrackSample& s = NearestSample(geo, centre);
        const TrackBox& wall = NearestWall(geo, centre);
        const float face = std::fabs(Dot(wall.center - s.position, s.right)) - wall.halfExtents.x;
        const float top = wall.center.y + wall.halfExtents.y;
        float lowest = 1e9f, widest = 0;
        for (int k = 0; k < 8; ++k) {
            const Vec3 half = shell.size * 0.5f;
            const Vec3 corner = car->transform.TransformPoint(
                shell.center + Vec3{k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y, k & 4 ? half.z : -half.z});
            lowest = std::min(lowest, corner.y);
            widest = std::max(widest, std::fabs(Dot(corner - s.position, s.right)));
        }
        reached = reached || widest > face - 0.05f;
        ASSERT_LT(std::fabs(Dot(centre - s.position, s.right)), face) << "the car went past the wall";
        ASSERT_FALSE(widest > face && lowest > top) << "the car is on top of the wall";
        for (const auto& wheel : controller.wheels) {
            if (!wheel->isGrounded()) continue;
            const Vec3 contact = wheel->state.contactPoint;
            const bool onWall = Dot(contact - s.position, s.up) > 0.05f &&
                                std::any_of(geo.walls.begin(), geo.walls.end(),
                                            [contact](const TrackBox& w) { return w.Contains(contact); });
            ASSERT_FALSE(onWall) << wheel->gameObject().name << " stands on the wall";
        }
        const Vec3 v = body.velocity();
        const float kmh = Vec3{v.x, 0, v.z}.length() * 3.6f;
        if (c.glancing) {
            ASSERT_LT(lastKmh - kmh, 40.0f) << "the car caught on the wall and stopped dead";
            ASSERT_GT(car->transform.up().y, 0.7f) << "a glancing hit rolled the car";
        }
        lastKmh = kmh;
    }
    EXPECT_TRUE(reached) << "the car never reached the wall: the case tests nothing";
}

// What the camera's ray sees of a wall: the wall itself stops it, as before; the fence over
// it does not, so the camera still looks over the wall.
TEST(TrackWalls, ARayStopsAtTheWallAndPassesOverItsFence) {
    std::string error;
    TrackDefinition def;
    ASSERT_TRUE(LoadTrackDefinition(TrackFile(0), def, error)) << error;
    const TrackGeometry geo = BuildTrackGeometry(def);
    testing::TestEngine t;
    RegisterGameScenes(t.engine.scenes());
    ASSERT_TRUE(t.engine.scenes().LoadScene(1));
    t.Frames(1);
    Scene& scene = *t.engine.scenes().active();
    const TrackSample s = geo.FrameAt(40);
    const TrackBox& wall = NearestWall(geo, s.position - s.right * geo.HalfDrivableWidth(40));
    const float face = std::fabs(Dot(wall.center - s.position, s.right)) - wall.halfExtents.x;
    RaycastHit hit;
    ASSERT_TRUE(Raycast(scene, s.position + Vec3::Up() * 0.5f, -s.right, 20, hit));
    EXPECT_EQ(hit.gameObject->name, "Walls");
    EXPECT_NEAR(hit.distance, face, 0.02f);
    EXPECT_FALSE(Raycast(scene, s.position + Vec3::Up() * 1.5f, -s.right, 20, hit)) << hit.gameObject->name;
}

// Track 1 runs north from its start; 110 m on, the road bends right, so the left wall is the
// outer wall of that bend.
INSTANTIATE_TEST_SUITE_P(TrackOne, WallHitTest,
                         ::testing::Values(WallHit{"shallow_at_180", 6, 40, 3, -6, 180, 0, 0, 0, true},
                                           WallHit{"shallow_at_180_heavy", 4, 40, 3, -6, 180, 0, 0, 0, true},
                                           WallHit{"shallow_at_140", 3, 40, 3, -8, 140, 0, 0, 0, true},
                                           WallHit{"thirty_degrees_at_120", 0, 40, 0, -30, 120},
                                           WallHit{"sixty_degrees_at_80", 3, 40, 0, -60, 80},
                                           WallHit{"head_on_at_100", 5, 40, 0, -90, 100},
                                           WallHit{"drift_into_the_wall", 0, 40, 2, -15, 110, -40, 1, 1},
                                           WallHit{"fast_drift_into_the_wall", 6, 40, 2, -20, 150, -50, 1, 0.5f},
                                           WallHit{"straight_on_at_the_bend", 2, 105, 0, 0, 150, 0, 0, 0, true},
                                           WallHit{"off_the_bend_at_180", 4, 100, -3, 0, 180, 0, 0, 0, true},
                                           WallHit{"drift_round_the_bend", 1, 110, -2, 0, 120, 20, 1, 1}),
                         [](const ::testing::TestParamInfo<WallHit>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace cs

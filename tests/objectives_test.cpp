// Track objectives: gates and respawn volumes, and the lifetime tallies of circles, flags,
// crash boxes and blocks. Trigger callbacks are called directly, as the physics world would.
#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "objectives/collectible.h"
#include "objectives/spawn_in_checkpoint.h"
#include "objectives/trigger_block.h"
#include "objectives/trigger_checkpoint.h"
#include "objectives/trigger_flag.h"
#include "race/play_manager.h"
#include "test_support.h"

namespace cs {
namespace {

using testing::TestEngine;

// Each test starts from an empty scene, places one or more objectives with their trigger boxes,
// and hands them colliders whose tags decide how they react. The results are read from the profile
// the objectives write to and from the objects themselves. Between callbacks the tests advance the
// frames by hand, taking sixty as a second and going two past a deadline. An objective that
// removes itself is watched through a Ref taken beforehand, since the plain reference must not be
// used once the object is gone.
struct ObjectiveFixture : ::testing::Test {
    TestEngine t;
    Scene* scene = nullptr;
    void SetUp() override {
        scene = &t.Load([](Scene&) {});
    }
    // The tag is what the tests vary. The body stays at the origin, and its collider is passed
    // straight to a callback, so it never has to overlap the objective.
    Collider& Body(const std::string& tag) {
        GameObject& o = scene->CreateObject("body_" + tag);
        o.tag = tag;
        return o.Add<BoxCollider>();
    }
    template <class T>
    T& Place(const std::string& name, Vec3 at = {}) {
        GameObject& o = scene->CreateObject(name);
        o.transform.localPosition = at;
        auto& box = o.Add<BoxCollider>();
        // Set here so that the gate test can see it turn off when the gate closes.
        box.isTrigger = true;
        // The script goes on last, so its object already has its position and its collider.
        return o.Add<T>();
    }
};

TEST_F(ObjectiveFixture, AGatePassedByTheCarStoresItsTruncatedPositionAndClosesAfterItLeaves) {
    auto& gate = Place<Trigger_checkpoint>("gate", {-12.7f, 3.9f, 250.5f});
    GameObject& mesh = scene->CreateObject("mesh", gate.gameObject());
    mesh.SetActive(false);
    gate.gateMesh = mesh;
    Collider& car = Body("Player_Car");
    t.Frames(1);
    gate.OnTriggerEnter(car);
    EXPECT_TRUE(gate.check);
    // The car body stands at the origin, so these are the gate's own coordinates. The fraction is
    // dropped toward zero: -12.7 gives -12, where rounding down would give -13.
    EXPECT_EQ(t.profile.ReadInt("X"), -12);
    EXPECT_EQ(t.profile.ReadInt("Y"), 3);
    EXPECT_EQ(t.profile.ReadInt("Z"), 250);
    gate.OnTriggerExit(car);
    t.Frames(60);
    gate.OnTriggerEnter(car);  // back in within two seconds: the same point again
    EXPECT_TRUE(gate.check);
    // 60 + 62 = 122 frames since the exit, but only 62 since the return. The gate must be closed
    // by now, so coming back in neither cancels nor restarts the wait.
    t.Frames(62);
    EXPECT_TRUE(gate.closed());
    EXPECT_FALSE(gate.gameObject().Get<BoxCollider>()->isTrigger);
    EXPECT_TRUE(mesh.activeSelf());
}

TEST_F(ObjectiveFixture, AnythingElseEnteringAnOpenGateClearsItsFlag) {
    auto& gate = Place<Trigger_checkpoint>("gate");
    gate.OnTriggerEnter(Body("Player"));
    gate.OnTriggerEnter(Body("Prop"));
    EXPECT_FALSE(gate.check);
}

TEST_F(ObjectiveFixture, RespawnPutsTheManagersCarAboveTheLastGateForTwoTagsOnly) {
    auto& manager = scene->CreateObject("PlayManager").Add<PlayManager>();
    GameObject& car = scene->CreateObject("car");
    // The car to move is a separate object from the bodies that enter; the respawn reaches it
    // through its manager.
    manager.playerObj = car;
    manager.trans = 90;
    auto& respawn = Place<SpawnInCheckpoint>("respawn");
    respawn.man = manager;
    // The same keys a passed gate fills, written directly so that no gate is needed.
    t.profile.WriteInt("X", 10);
    t.profile.WriteInt("Y", -2);
    t.profile.WriteInt("Z", 40);
    t.Frames(1);
    // The refused tag goes first, while the car is still at the origin. After a respawn, a wrong
    // move to the same point would not show.
    respawn.OnTriggerEnter(Body("Player_Car"));
    EXPECT_EQ(car.transform.position(), Vec3{}) << "Player_Car is not respawned";
    respawn.OnTriggerEnter(Body("Untagged"));
    // The stored height of -2 becomes 1, so the car is set 3 units above the point, with x and z
    // as stored. Its heading comes from the manager's trans.
    EXPECT_EQ(car.transform.position(), (Vec3{10, 1, 40}));
    EXPECT_NEAR(car.transform.eulerAngles().y, 90, 1e-3);
}

TEST_F(ObjectiveFixture, CirclesCountEveryEntryAndVanishTwoSecondsAfterTheFirstExit) {
    auto& circle = Place<TriggerCircle>("circle");
    Ref<GameObject> object = circle.gameObject();
    Collider& car = Body("Player_Car");
    circle.OnTriggerEnter(car);
    circle.OnTriggerExit(car);
    t.Frames(30);
    circle.OnTriggerEnter(car);
    EXPECT_EQ(t.profile.ReadInt("pointcircle"), 2);
    // 30 + 92 = 122 frames after the exit. The second entry was still counted while the removal
    // was pending, and did not put it off.
    t.Frames(92);
    EXPECT_FALSE(object);
}

TEST_F(ObjectiveFixture, AFlagCheckpointVanishesOneSecondAfterTheEntry) {
    auto& flag = Place<FlagCheckPoint>("flag");
    Ref<GameObject> object = flag.gameObject();
    flag.OnTriggerEnter(Body("Player"));
    EXPECT_EQ(t.profile.ReadInt("point_checkpoint"), 1);
    // No exit is sent, because here the wait starts with the entry. Checking at 59 and at 62
    // frames brackets the deadline from both sides.
    t.Frames(59);
    EXPECT_TRUE(object);
    t.Frames(3);
    EXPECT_FALSE(object);
}

TEST_F(ObjectiveFixture, FlagsAddBonusesAndTakePenaltiesOnlyFrom200Up) {
    // Id 1 takes 200, but only when that many are there: 150 stays, and 200 drops to exactly 0, so
    // the penalty cannot make the total negative. Id 2 adds 400, and 7 changes nothing.
    const struct {
        int idFlag, before, after;
    } cases[] = {{1, 150, 150}, {1, 200, 0}, {1, 1000, 800}, {2, 0, 400}, {7, 500, 500}};
    Collider& car = Body("Player");
    for (const auto& c : cases) {
        auto& flag = Place<TriggerFlag>("flag");
        flag.id_flag = c.idFlag;
        t.profile.WriteInt("pointflags", c.before);
        flag.OnTriggerEnter(car);
        EXPECT_EQ(t.profile.ReadInt("pointflags"), c.after) << "id " << c.idFlag << " from " << c.before;
    }
    auto& bonus = Place<TriggerFlag>("bonus");
    bonus.id_flag = TriggerFlag::kBonus;
    t.profile.WriteInt("pointflags", 0);
    // One flag pays at each entry, even with no exit or frame in between: 3 * 400 = 1200.
    for (int i = 0; i < 3; ++i) bonus.OnTriggerEnter(car);
    EXPECT_EQ(t.profile.ReadInt("pointflags"), 1200);
}

TEST_F(ObjectiveFixture, BlocksCountPlayerAndUntaggedOnceAndGoAtOnce) {
    auto& block = Place<Trigger_block>("block");
    Ref<GameObject> object = block.gameObject();
    block.OnTriggerEnter(Body("Player_Car"));
    EXPECT_EQ(t.profile.ReadInt("Enter"), 0);
    // The block is destroyed only when a frame runs, so the reference is still good for the second
    // call.
    block.OnTriggerEnter(Body("Player"));
    block.OnTriggerEnter(Body("Untagged"));  // same step: already on its way out
    EXPECT_EQ(t.profile.ReadInt("Enter"), 1);
    t.Frames(1);
    EXPECT_FALSE(object);
}

TEST_F(ObjectiveFixture, CrashBoxesAndFlagPointsFollowTheirRules) {
    auto& box = Place<CrashBox>("box");
    auto& point = Place<FlagPoint>("point");
    Ref<GameObject> boxObject = box.gameObject(), pointObject = point.gameObject();
    Collider& car = Body("Player");
    box.OnTriggerEnter(car);
    point.OnTriggerEnter(car);
    EXPECT_EQ(t.profile.ReadInt("crashbox"), 1);
    // Well past two seconds, so a wait that began at the entry would have removed the box by now.
    t.Frames(200);
    EXPECT_TRUE(boxObject) << "removal waits for the car to leave";
    box.OnTriggerExit(car);
    point.OnTriggerExit(car);
    t.Frames(122);
    EXPECT_FALSE(boxObject);
    EXPECT_FALSE(pointObject);
}

}  // namespace
}  // namespace cs

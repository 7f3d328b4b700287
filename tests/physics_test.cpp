// The physics layer: bodies, drag, ray casts, triggers and collision callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/display_options.h"
#include "core/input.h"
#include "core/log.h"
#include "core/quality.h"
#include "core/run_report.h"
#include "core/time.h"
#include "engine/advertising_service.h"
#include "engine/audio.h"
#include "engine/collider.h"
#include "engine/collision.h"
#include "engine/engine.h"
#include "engine/font_measurer.h"
#include "engine/physics_world.h"
#include "engine/raycast.h"
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "engine/scene_manager.h"
#include "engine/ui_pointer.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "store/profile_store.h"

namespace cs {
namespace {

// Records every physics callback its object receives, with the engine's step count.
class PhysicsSpy : public Component {
    CS_COMPONENT(PhysicsSpy)
public:
    // Must be set before the first callback arrives, since Add dereferences it unchecked. Two
    // spies may share one list, as the gate and the ball do, and their lines then stand in order
    // of arrival.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& other) override { Add("enter", other.gameObject().name); }
    void OnTriggerStay(Collider& other) override { Add("stay", other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { Add("exit", other.gameObject().name); }
    // Logs the other object's tag where the trigger callbacks log its name, so landing on the
    // object named Ground reads "Ball hit Wall". The impulse field holds the latest hit, with
    // earlier ones overwritten.
    void OnCollisionEnter(Collision& c) override {
        Add("hit", c.gameObject->tag);
        impulse = c.impulse;
    }
    float impulse = 0;

private:
    // Builds lines such as "Gate enter Ball @12". The tests cut them apart at the spaces and the
    // '@', so object names used with this spy must contain neither.
    void Add(const char* what, const std::string& other) {
        log->push_back(gameObject().name + " " + what + " " + other + " @" + std::to_string(engine().physicsSteps()));
    }
};

// An engine with one scene built by the test; several can live side by side.
struct Rig {
    Rig() : store(log), engine(store, log) { store.OpenInMemory(); }

    // The builder runs inside LoadScene, so pointers a test captures from it are set by the time
    // Load returns. The builder is stored by value, but whatever it captures by reference has to
    // outlive the load.
    Scene& Load(std::function<void(Scene&)> build) {
        engine.scenes().AddNamedScene({"Fixture", [build](SceneBuilder& b) { build(b.scene()); }});
        engine.scenes().LoadScene("Fixture");
        return *engine.scenes().active();
    }
    // A box 2 high centred at y = -1 puts the top face at y = 0, so heights in the tests read as
    // heights above ground. The "Wall" tag is what the collision log and the passTag ray look for.
    static GameObject& Ground(Scene& s) {
        GameObject& g = s.CreateObject("Ground");
        g.tag = "Wall";
        auto& box = g.Add<BoxCollider>();
        box.size = {200, 2, 200};
        box.center = {0, -1, 0};
        return g;
    }
    // With a radius of 0.5 a ball at rest has its centre 0.5 above whatever it lies on. The mass
    // of 2 enters the expected speeds and impulses below.
    static Rigidbody& Ball(Scene& s, const char* name, Vec3 at) {
        GameObject& o = s.CreateObject(name);
        o.transform.localPosition = at;
        auto& rb = o.Add<Rigidbody>();
        rb.mass = 2;
        o.Add<SphereCollider>().radius = 0.5f;
        return rb;
    }
    // One tick makes two physics steps of 1/120 s, so 60 frames are one simulated second.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick();
    }

    // Declaration order matters here: members are built from top to bottom, the store takes the
    // log, and the engine takes both.
    StderrLog log{false};
    ProfileStore store;
    Engine engine;
    std::vector<std::string> events;
};

// Inheriting Rig gives each test a fresh engine and lets it call the helpers unqualified. Tests
// that loop over cases build a further Rig per case instead of using this one.
class PhysicsWorldTest : public ::testing::Test, public Rig {};

TEST_F(PhysicsWorldTest, ABoxDroppedOnTheGroundRestsOnIt) {
    Scene& s = Load([](Scene& scene) {
        Ground(scene);
        GameObject& box = scene.CreateObject("Box");
        box.transform.localPosition = {0, 3, 0};
        auto& rb = box.Add<Rigidbody>();
        rb.centerOfMass = {0, 0.2f, 0};  // off the origin: the transform must still land right
        // Raising the collider by half its height puts its underside at the object's origin, so at
        // rest the transform is at y = 0, not 0.5.
        box.Add<BoxCollider>().center = {0, 0.5f, 0};
    });
    Frames(180);
    EXPECT_NEAR(s.Find("Box")->transform.position().y, 0.0f, 0.02f);
}

TEST_F(PhysicsWorldTest, DragTakesItsShareOfTheVelocityEachStep) {
    struct Case {
        float drag;
    };
    for (Case c : {Case{0.05f}, Case{1.5f}, Case{0}}) {
        SCOPED_TRACE(c.drag);
        // A new engine for each drag value, so no speed or body carries over from the case before.
        Rig fixture;
        Rigidbody* ball = nullptr;
        fixture.Load([&](Scene& scene) { ball = &Ball(scene, "Ball", {0, 10, 0}); });
        ball->useGravity = false;
        ball->drag = c.drag;
        ball->SetVelocity({10, 0, 0});
        fixture.Frames(1);  // two steps of 1/120 s
        // Each step multiplies the velocity by 1 - drag * step. For a drag of 1.5 that is 1 -
        // 0.0125 = 0.9875, and two steps take 10 down to about 9.7516; a drag of 0 must leave 10.
        const float keep = 1 - c.drag * Time::kPhysicsDelta;
        EXPECT_NEAR(ball->velocity().x, 10 * keep * keep, 1e-4f);
    }
}

TEST_F(PhysicsWorldTest, FrozenRotationIgnoresAnOffCentrePush) {
    Rigidbody* ball = nullptr;
    Load([&](Scene& scene) { ball = &Ball(scene, "Ball", {0, 10, 0}); });
    ball->freezeRotation = true;
    Frames(1);
    // An impulse of 50 on a mass of 2 gives 25 m/s along z. Applied 1 m to the side it would also
    // spin a free body, so the exact zero below shows the freeze at work, while the linear push
    // still has to arrive.
    ball->AddForceAtPosition({0, 0, 50}, ball->worldCenterOfMass() + Vec3{1, 0, 0}, ForceMode::Impulse);
    Frames(2);
    EXPECT_EQ(ball->angularVelocity().length(), 0.0f);
    EXPECT_GT(ball->velocity().z, 20.0f);
}

TEST_F(PhysicsWorldTest, RaysHitTheNearestSolidAndSeeThroughTriggers) {
    Scene& s = Load([](Scene& scene) {
        Ground(scene);
        GameObject& gate = scene.CreateObject("Gate");
        gate.transform.localPosition = {0, 2, 0};
        auto& box = gate.Add<BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 1, 4};
    });
    RaycastHit hit;
    // The ray passes through the gate, which spans y 1.5 to 2.5, and reaches the ground after 10.
    // With triggers included the gate is met first.
    ASSERT_TRUE(Raycast(s, {0.3f, 10, -0.7f}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.gameObject->name, "Ground");
    EXPECT_FLOAT_EQ(hit.distance, 10.0f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-6f);
    RaycastOptions withTriggers;
    withTriggers.hitTriggers = true;
    ASSERT_TRUE(Raycast(s, {0.3f, 10, -0.7f}, {0, -1, 0}, 20, hit, withTriggers));
    EXPECT_EQ(hit.gameObject->name, "Gate");
    // Five units down from y = 10 ends at y = 5, above both objects: the length limit is
    // respected.
    EXPECT_FALSE(Raycast(s, {0, 10, 0}, {0, -1, 0}, 5, hit));
    // Far out along a large box, where a convex-cast ray test would miss.
    for (float z = -99; z < 99; z += 7.3f) EXPECT_TRUE(Raycast(s, {60, 0.46f, z}, {0, -1, 0}, 0.53f, hit)) << z;
}

TEST_F(PhysicsWorldTest, RaysPassAnUnseenFenceThatStillStopsBodiesAndATagTheyAreToldToPass) {
    Scene& s = Load([](Scene& scene) {
        Ground(scene);
        GameObject& fence = scene.CreateObject("Fence");
        fence.transform.localPosition = {0, 3, 0};
        auto& box = fence.Add<BoxCollider>();
        box.size = {4, 1, 4};
        // Takes the fence out of ray casts while leaving it solid to bodies. Its top is at 3 + 0.5
        // = 3.5, so the ball should come to rest with its centre at 4.
        box.hitByRays = false;
        Ball(scene, "Ball", {1, 6, 0});
    });
    RaycastHit hit;
    // Cast at x = -1 to go through the fence but clear of the ball, which covers x from 0.5 to
    // 1.5.
    ASSERT_TRUE(Raycast(s, {-1, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.gameObject->name, "Ground");
    RaycastOptions pastWalls;
    pastWalls.passTag = "Wall";
    // The ground carries the tag to pass and the fence is unseen by rays, so nothing remains to
    // hit.
    EXPECT_FALSE(Raycast(s, {-1, 10, 0}, {0, -1, 0}, 20, hit, pastWalls));
    Frames(120);
    EXPECT_NEAR(s.Find("Ball")->transform.position().y, 4.0f, 0.1f) << "the ball fell through the fence";
}

TEST_F(PhysicsWorldTest, AScreenPointPicksWhatTheCameraSees) {
    Scene& s = Load([](Scene& scene) {
        GameObject& target = scene.CreateObject("Shop");
        target.transform.localPosition = {0, 0, 10};
        target.Add<BoxCollider>();
        GameObject& eye = scene.CreateObject("Eye");
        eye.Add<Camera>();
    });
    const Camera& camera = *s.Find("Eye")->Get<Camera>();
    RaycastHit hit;
    // The middle of the screen looks straight along z, where the near face of the box is at 10 -
    // 0.5 = 9.5. The pixel near the corner looks well past it.
    ASSERT_TRUE(ScreenPointToRayHit(camera, {640, 360}, {1280, 720}, hit));
    EXPECT_EQ(hit.gameObject->name, "Shop");
    EXPECT_NEAR(hit.distance, 9.5f, 0.12f);  // from the near plane
    EXPECT_FALSE(ScreenPointToRayHit(camera, {10, 10}, {1280, 720}, hit));
}

TEST_F(PhysicsWorldTest, ABodyPassingATriggerGetsEnterStayExitOnceEachStep) {
    Rigidbody* ball = nullptr;
    Load([&](Scene& scene) {
        GameObject& gate = scene.CreateObject("Gate");
        auto& box = gate.Add<BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 4, 1};
        gate.Add<PhysicsSpy>().log = &events;
        ball = &Ball(scene, "Ball", {0, 0, -3});
        ball->gameObject().Add<PhysicsSpy>().log = &events;
    });
    ball->useGravity = false;
    ball->SetVelocity({0, 0, 12});  // 0.1 m a step: 20 steps inside the 1 m gate plus the ball
    // The ball touches the gate from z = -1 to z = 1. It gets there after about 20 steps and is
    // clear after about 40, so 120 steps cover the whole passage.
    Frames(60);
    // Each side hears of the other; per step: one enter, then one stay per step, one exit.
    for (const std::string side : {"Gate", "Ball"}) {
        SCOPED_TRACE(side);
        std::vector<std::string> kinds;
        std::vector<uint64_t> steps;
        for (const std::string& e : events)
            if (e.rfind(side + " ", 0) == 0) {
                // Takes the word between the first two spaces: in "Gate enter Ball @12" it starts
                // at 5 and ends before the space at 10, giving "enter".
                kinds.push_back(e.substr(side.size() + 1, e.find(' ', side.size() + 1) - side.size() - 1));
                steps.push_back(std::stoull(e.substr(e.find('@') + 1)));
            }
        ASSERT_GE(kinds.size(), 3u);
        EXPECT_EQ(kinds.front(), "enter");
        EXPECT_EQ(kinds.back(), "exit");
        for (size_t i = 1; i + 1 < kinds.size(); ++i) EXPECT_EQ(kinds[i], "stay") << i;
        // Consecutive step numbers rule out both a doubled callback and a skipped step, and put
        // the exit on the step right after the last stay.
        for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i], steps[i - 1] + 1) << "one callback a step";
        EXPECT_NEAR(static_cast<double>(kinds.size()), 20, 2);
    }
}

TEST_F(PhysicsWorldTest, LeavingByBeingDisabledOrMadeSolidSendsExit) {
    struct Case {
        const char* how;
        std::function<void(GameObject& gate, GameObject& ball)> act;
    };
    // Four ways to end the overlap without the ball moving away, acting on the collider, the
    // object, the body or the gate itself.
    const Case cases[] = {
        {"ball collider disabled", [](GameObject&, GameObject& b) { b.Get<Collider>()->SetEnabled(false); }},
        {"ball hidden", [](GameObject&, GameObject& b) { b.SetActive(false); }},
        {"ball body disabled", [](GameObject&, GameObject& b) { b.Get<Rigidbody>()->SetEnabled(false); }},
        {"gate made solid", [](GameObject& g, GameObject&) { g.Get<Collider>()->isTrigger = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Rig f;
        f.Load([&](Scene& scene) {
            GameObject& gate = scene.CreateObject("Gate");
            auto& box = gate.Add<BoxCollider>();
            box.isTrigger = true;
            box.size = {4, 4, 4};
            gate.Add<PhysicsSpy>().log = &f.events;
            Rigidbody& ball = Ball(scene, "Ball", {0, 0, 0});
            // Without gravity the ball stays at the gate's centre, so an exit can come from
            // nothing but the change under test.
            ball.useGravity = false;
        });
        f.Frames(5);
        ASSERT_EQ(f.events.front().substr(0, 15), "Gate enter Ball");
        c.act(*f.engine.scenes().active()->Find("Gate"), *f.engine.scenes().active()->Find("Ball"));
        f.Frames(3);
        // Six steps follow the change. One exit, standing last in the log, means no repeat and no
        // stay after it.
        int exits = 0;
        for (const std::string& e : f.events) exits += e.find("Gate exit Ball") == 0;
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(f.events.back().substr(0, 14), "Gate exit Ball");
    }
}

TEST_F(PhysicsWorldTest, ALandingReportsACollisionWithTheOtherObjectAndItsStrength) {
    Load([&](Scene& scene) {
        Ground(scene);
        Rigidbody& ball = Ball(scene, "Ball", {0, 2, 0});
        ball.gameObject().Add<PhysicsSpy>().log = &events;
    });
    Frames(120);
    // One event in two seconds: the hit is reported on landing and not again while the ball lies
    // there.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].substr(0, 13), "Ball hit Wall");
    // The centre falls from 2 to its resting height of 0.5, a drop of 1.5, which gives about 5.4
    // m/s. Stopping a mass of 2 takes an impulse near 10.8; the check asks for more than half of
    // that.
    const float fallSpeed = std::sqrt(2 * 9.81f * 1.5f);
    const float impulse = engine.scenes().active()->Find("Ball")->Get<PhysicsSpy>()->impulse;
    EXPECT_GT(impulse, 0.5f * 2 * fallSpeed);
}

TEST_F(PhysicsWorldTest, CopiesOfABodyTemplateGetBodiesOfTheirOwn) {
    Scene& s = Load([&](Scene& scene) {
        Ground(scene);
        Rigidbody& ball = Ball(scene, "Ball", {0, 5, 0});
        // The template is hidden, yet its copies must fall from 1 to 0.5 and settle at their own
        // x, which they could not do while sharing a body.
        ball.gameObject().SetActive(false);
    });
    GameObject& a = s.Instantiate(*s.Find("Ball"), {-3, 1, 0}, {});
    GameObject& b = s.Instantiate(*s.Find("Ball"), {3, 1, 0}, {});
    Frames(120);
    EXPECT_EQ(s.physics().bodyCount(), 3u);
    EXPECT_NEAR(a.transform.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(b.transform.position().x, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace cs

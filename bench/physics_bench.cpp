// Physics and car costs: one fixed step of the test ground (car, cones, 50 trigger volumes)
// against a bare Bullet world stepping the same bodies, and a headless autopilot minute as a
// multiple of real time.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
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
#include "engine/engine.h"
#include "engine/font_measurer.h"
#include "engine/physics_world.h"
#include "engine/scene_manager.h"
#include "engine/ui_pointer.h"
#include "garage/test_ground.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "store/profile_store.h"

namespace cs {
namespace {

// BuildBenchGround and BareWorld both place their volumes through TriggerAt, so the engine scene
// and the hand-built Bullet world keep one layout. Ground and BareWorld do their setup in their
// constructors, which run before the timed loops, and then carry their state on from one iteration
// to the next. The paired benchmark times batches of both worlds with its own clock and divides
// the totals. The autopilot benchmark instead builds a new engine in every iteration, on the
// ground without the volumes, and starts its clock after loading.
constexpr int kTriggers = 50;

// Trigger volumes in a grid over the lot; a row of them lies across the car's line.
Vec3 TriggerAt(int i) {
    // Integer division gives five rows of ten: i = 0 lands at x -60, z -45 and i = 49 at x 48, z
    // 27. The height 1.5 is half a volume's 3, so it stands on y = 0.
    return {-60.0f + 12.0f * static_cast<float>(i % 10), 1.5f, -45.0f + 18.0f * static_cast<float>(i / 10)};
}

void BuildBenchGround(SceneBuilder& builder) {
    BuildTestGround(builder);
    for (int i = 0; i < kTriggers; ++i) {
        GameObject& gate = builder.scene().CreateObject("Trigger_" + std::to_string(i));
        gate.transform.localPosition = TriggerAt(i);
        auto& box = gate.Add<BoxCollider>();
        box.isTrigger = true;
        // Full edge lengths, while btBoxShape in BareWorld takes half of each: 3, 1.5, 0.5. Change
        // the two together or the comparison drifts.
        box.size = {6, 3, 1};
    }
}

struct Ground {
    Ground() : store(log), engine(store, log) {
        store.OpenInMemory();
        engine.scenes().AddNamedScene({"Bench", BuildBenchGround});
        engine.scenes().LoadScene("Bench");
        engine.input().drive.autopilot = true;
        for (int i = 0; i < 120; ++i) engine.Tick();  // under way, cones settled
    }
    Scene& scene() { return *engine.scenes().active(); }
    // Members are built in declaration order, and store needs log, and engine needs both, so this
    // order must stay.
    StderrLog log{false};
    ProfileStore store;
    Engine engine;
};

// The same bodies in Bullet alone: ground, walls, ramp, cones, the car's chassis on four
// suspension rays, and the trigger volumes.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to the four objects above, so they are declared first and outlive
    // it.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* car = nullptr;

    // Takes ownership of the shape. A mass of 0 makes the body static in Bullet, and its inertia
    // stays zero.
    btRigidBody* Add(btCollisionShape* shape, btVector3 at, float mass, int flags = 0) {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* b = bodies.back().get();
        // The flags are added to the existing ones, since a plain set would drop the static flag
        // Bullet gave a massless body. This comes before addRigidBody, which reads that flag to
        // choose the collision group.
        b->setCollisionFlags(b->getCollisionFlags() | flags);
        world.addRigidBody(b);
        return b;
    }
    BareWorld() {
        // Sorts the overlapping pairs, so contacts are handled in a repeatable order.
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
        // Sizes are half extents: a slab 2 thick centred at y = -1 has its top at y = 0.
        Add(new btBoxShape({120, 1, 120}), {0, -1, 0}, 0);
        Add(new btBoxShape({81, 0.75f, 0.5f}), {0, 0.75f, 80.5f}, 0);
        Add(new btBoxShape({81, 0.75f, 0.5f}), {0, 0.75f, -80.5f}, 0);
        Add(new btBoxShape({0.5f, 0.75f, 81}), {80.5f, 0.75f, 0}, 0);
        Add(new btBoxShape({0.5f, 0.75f, 81}), {-80.5f, 0.75f, 0}, 0);
        auto* ramp = new btConvexHullShape();
        // A wedge 6 wide and 10 long, rising from 0 at z = -5 to 1.2 at z = 5.
        for (btVector3 p : {btVector3(-3, 0, -5), btVector3(3, 0, -5), btVector3(-3, 0, 5), btVector3(3, 0, 5),
                            btVector3(-3, 1.2f, 5), btVector3(3, 1.2f, 5)})
            ramp->addPoint(p);
        Add(ramp, {-64, 0, -12}, 0);
        for (int i = 0; i < 8; ++i) Add(new btBoxShape({0.2f, 0.35f, 0.2f}), {64, 0.35f, -35.0f + 10.0f * i}, 4);
        for (int i = 0; i < kTriggers; ++i) {
            const Vec3 p = TriggerAt(i);
            // The flag keeps the overlap and contact work but removes the push, so the car can
            // pass through.
            Add(new btBoxShape({3, 1.5f, 0.5f}), {p.x, p.y, p.z}, 0, btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        car = Add(new btBoxShape({0.9f, 0.6f, 2.0f}), {0, 0.9f, -45}, 1100);
        // A sleeping car would drop out of the simulation and make later steps cheaper.
        car->setActivationState(DISABLE_DEACTIVATION);
        car->setLinearVelocity({15, 0, 0});
    }
    void Step() {
        // The car's four suspension rays and a spring impulse each, as the controller does.
        const btTransform& t = car->getWorldTransform();
        for (btVector3 corner : {btVector3(-0.77f, 0, 1.3f), btVector3(0.77f, 0, 1.3f), btVector3(-0.77f, 0, -1.3f),
                                 btVector3(0.77f, 0, -1.3f)}) {
            // The ray points straight down in world space even when the chassis tilts.
            const btVector3 from = t * corner, to = from - btVector3(0, 0.9f, 0);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            world.rayTest(from, to, ray);
            // Four hits add 1100 * 9.81 / 120, about 89.9 N·s, the car's weight over 1/120 s. The
            // second argument is the offset from the centre in world axes, so an uneven set of
            // hits also turns the body.
            if (ray.hasHit()) car->applyImpulse(btVector3(0, 1100 * 9.81f / 4 / 120, 0), from - t.getOrigin());
        }
        // With 0 as the substep limit, Bullet advances by exactly the time passed, in one step,
        // with no accumulator.
        world.stepSimulation(Time::kPhysicsDelta, 0, Time::kPhysicsDelta);
    }
};

void BM_TestGroundFixedStep(benchmark::State& state) {
    Ground g;
    for (auto _ : state) g.scene().FixedStep();
    state.counters["bodies"] = static_cast<double>(g.scene().physics().bodyCount());
}
BENCHMARK(BM_TestGroundFixedStep);

void BM_BareBulletStep(benchmark::State& state) {
    BareWorld bare;
    for (auto _ : state) bare.Step();
}
BENCHMARK(BM_BareBulletStep);

// Both in one run, interleaved, so the ratio compares like with like.
void BM_PhysicsLayerOverBareBullet(benchmark::State& state) {
    Ground g;
    BareWorld bare;
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, theirs{};
    // Batches keep the cost of reading the clock small beside the work measured.
    constexpr int kSteps = 200;
    for (auto _ : state) {
        const auto a = Clock::now();
        for (int i = 0; i < kSteps; ++i) g.scene().FixedStep();
        const auto b = Clock::now();
        for (int i = 0; i < kSteps; ++i) bare.Step();
        const auto c = Clock::now();
        ours += b - a;
        theirs += c - b;
    }
    const double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["ours_us"] = std::chrono::duration<double, std::micro>(ours).count() / steps;
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(theirs).count() / steps;
    // Both totals cover the same number of steps, so the count cancels out; 2 means the engine's
    // step takes twice as long.
    state.counters["ratio"] = static_cast<double>(ours.count()) / static_cast<double>(theirs.count());
}
BENCHMARK(BM_PhysicsLayerOverBareBullet)->Unit(benchmark::kMillisecond);

void BM_AutopilotMinuteOnTestGround(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double seconds = 0;
    for (auto _ : state) {
        StderrLog log(false);
        ProfileStore store(log);
        store.OpenInMemory();
        Engine engine(store, log);
        engine.scenes().AddNamedScene({"TestGround", BuildTestGround});
        engine.scenes().LoadScene("TestGround");
        engine.input().drive.autopilot = true;
        const auto start = Clock::now();
        for (int i = 0; i < 60 * 60; ++i) engine.Tick();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(engine.report());
    }
    // Each iteration plays 3600 ticks, 60 game seconds: three iterations in 1.5 s of ticking give
    // 120. Loading is outside this figure but inside the benchmark's own time.
    state.counters["x_realtime"] = 60.0 * static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(BM_AutopilotMinuteOnTestGround)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cs

// The car: top speed, brakes, drifting, wheel contact, gates, slow motion, determinism,
// driving input, the chase camera and the autopilot on the test ground.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "app/report_json.h"
#include "cars/car_template.h"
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
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "engine/scene_manager.h"
#include "engine/ui.h"
#include "engine/ui_pointer.h"
#include "garage/test_ground.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "store/profile_store.h"
#include "vehicle/camera_fadeable.h"
#include "vehicle/chase_camera.h"
#include "vehicle/driving_input.h"
#include "vehicle/run_stats.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_settings.h"
#include "vehicle/wheel_collider.h"

namespace cs {
namespace {

// A thin upright prop mesh (a pole) on a child named "mesh".
void AddPoleMesh(Scene& s, GameObject& parent) {
    // The mesh sits on a child, so a test reaches it by path, as in Find("Pole/mesh"), while the
    // parent carries the components that act on the prop.
    auto& r = s.CreateObject("mesh", parent).Add<MeshRenderer>();
    r.mesh = meshes::Box({0.2f, 3, 0.2f});
}

// Counts the trigger entries of its object.
class GateSpy : public Component {
    CS_COMPONENT(GateSpy)
public:
    int entered = 0;
    // The comparison adds 1 or 0, so a collider whose own object isn't tagged Player leaves the
    // count alone.
    void OnTriggerEnter(Collider& other) override { entered += other.gameObject().tag == "Player"; }
};

// A flat plain ten kilometres across and a copy of a car template at its south end, facing
// north (+Z): every test drives a copy, as the tracks do.
struct Drive {
    // Building the scene and finding the car both happen here, so a test can drive from its first
    // line. The lambda holds its own copies of carIndex and extra, since the engine keeps the
    // scene's builder.
    explicit Drive(int carIndex = 0, std::function<void(Scene&)> extra = {}) : store(log), engine(store, log) {
        store.OpenInMemory();
        // The settings are one instance shared by the whole process, so what an earlier test chose
        // must be cleared before the car is built. A test that wants other settings has to write
        // them after its Drive is constructed.
        VehicleSettings::Instance().Reset();
        engine.scenes().AddNamedScene({"Plain", [carIndex, extra](SceneBuilder& b) {
                                           Scene& s = b.scene();
                                           GameObject& ground = s.CreateObject("Ground");
                                           auto& box = ground.Add<BoxCollider>();
                                           // The box is 2 high and centred at y = -1, so its top
                                           // is exactly y = 0. It runs from z = -5000 to 5000: the
                                           // car, starting at -4800, has 9800 metres ahead of it.
                                           box.size = {10000, 2, 10000};
                                           box.center = {0, -1, 0};
                                           GameObject& templ = CreateCarTemplate(s, carIndex);
                                           // The template is switched off before it is copied, so
                                           // that only the copy is there to be driven.
                                           templ.SetActive(false);
                                           s.Instantiate(templ, {0, 0, -4800}, {});
                                           // The test's own objects are added while the scene is
                                           // being built, after the car, so they are in place
                                           // before the first frame runs.
                                           if (extra) extra(s);
                                       }});
        engine.scenes().LoadScene("Plain");
        // The last object tagged Player wins. There must be at least one, as the next line
        // dereferences it.
        for (GameObject* o : scene().FindGameObjectsWithTag("Player")) car = o;
        controller = car->Get<VehicleController>();
        // An active drive command steers the car in place of keys and buttons; the tests of those
        // devices switch it off again.
        engine.input().drive.active = true;
    }
    Scene& scene() { return *engine.scenes().active(); }
    // This is a reference to the engine's own command. What a test writes stays in force on each
    // following frame until it is overwritten.
    DriveCommand& command() { return engine.input().drive; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick();
    }
    // A tick counts as one sixtieth of a second. Rounding rather than truncating keeps a product
    // just below a whole number from losing a frame; half a second is 30 ticks.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
    // Full throttle until the car reaches kmh (gives up after a minute).
    void SpeedUpTo(float kmh) {
        command().throttle = 1;
        // The limit of 3600 ticks keeps a car that can't reach the speed from hanging the test.
        // Running out is not reported, so the caller then simply goes on with a slower car. Either
        // way the throttle ends at 0 and the car coasts.
        for (int i = 0; i < 3600 && controller->currentSpeed() < kmh; ++i) engine.Tick();
        command().throttle = 0;
    }
    Vec3 position() const { return car->transform.position(); }

    // The order of these three matters: the store is constructed with the log, and the engine with
    // both. Members are destroyed in reverse, so the engine goes while the store and log still
    // exist.
    StderrLog log{false};
    ProfileStore store;
    Engine engine;
    GameObject* car = nullptr;
    VehicleController* controller = nullptr;
};

TEST(VehicleTest, EachCarTopsOutJustUnderItsTopSpeed) {
    for (int index : {0, 3, 6}) {
        SCOPED_TRACE(index);
        Drive d(index);
        d.command().throttle = 1;
        float fastest = 0;
        // The peak is sampled on each of the 2700 frames, so a brief overshoot is caught even if
        // the car settles back later. With a top speed of 200, the final speed must be above 194
        // and the peak at most 200.2.
        for (int i = 0; i < 45 * 60; ++i) {
            d.Frames(1);
            fastest = std::max(fastest, d.controller->currentSpeed());
        }
        const float top = d.controller->maxSpeed;
        EXPECT_GT(d.controller->currentSpeed(), 0.97f * top);
        EXPECT_LE(fastest, top * 1.001f);
    }
}

TEST(VehicleTest, AHigherTopSpeedWrittenMidRunGivesAFasterCarAtOnce) {
    Drive d(0);
    d.command().throttle = 1;
    d.Seconds(35);
    const float before = d.controller->currentSpeed();
    // Both values are changed on a car already running for 35 seconds, with no reload or reset, so
    // the gain shows that the controller reads them as it drives.
    d.controller->maxSpeed += 30;
    d.controller->engineTorque += 60;
    d.Seconds(25);
    EXPECT_GT(d.controller->currentSpeed(), before + 20);
}

TEST(VehicleTest, MoreBrakeTorqueStopsShorterFromTheSameSpeed) {
    // Each call drives a fresh car up to the same speed and only then changes the brakes, so the
    // two distances differ by the brake torque alone. The loop gives up after 1200 frames, which
    // is 20 seconds.
    auto stoppingDistance = [](float brakeTorque) {
        Drive d(0);
        d.SpeedUpTo(100);
        d.controller->brakeTorque = brakeTorque;
        const Vec3 start = d.position();
        d.command().throttle = -1;
        for (int i = 0; i < 1200 && d.controller->currentSpeed() > 0.5f; ++i) d.Frames(1);
        return Distance(start, d.position());
    };
    const float soft = stoppingDistance(1200), firm = stoppingDistance(2400);
    // If braking grew in proportion to torque, doubling it would halve the distance; 0.7 leaves
    // room for what doesn't scale. The lower bound of 20 metres means an average deceleration
    // under about 19 m/s², as 100 km/h is 27.8 m/s.
    EXPECT_LT(firm, 0.7f * soft);
    EXPECT_GT(firm, 20.0f);  // 100 km/h cannot be shed in a car length
}

TEST(VehicleTest, SettingTheSpeedToZeroStopsTheCarDead) {
    Drive d(0);
    d.SpeedUpTo(80);
    d.controller->SetCurrentSpeed(0);
    d.controller->canControl = false;
    // The speed is read before any frame runs, so it must be exactly 0 at once. The second that
    // follows checks that no leftover motion moves the car by 5 centimetres.
    EXPECT_EQ(d.controller->currentSpeed(), 0);
    const Vec3 at = d.position();
    d.Seconds(1);
    EXPECT_LT(Distance(at, d.position()), 0.05f);
}

TEST(VehicleTest, AHandbrakeTurnAtSixtyDriftsWithinASecond) {
    Drive d(0);
    d.SpeedUpTo(60);
    d.command().steer = -1;
    d.command().handbrake = 1;
    // The value -1 stands for no drift yet and keeps the loop going. A drift first seen at i = 29
    // is recorded as 30 / 60 = 0.5 seconds; if none comes in 60 frames, -1 remains and the first
    // expectation fails.
    float firstDrift = -1;
    for (int i = 0; i < 60 && firstDrift < 0; ++i) {
        d.Frames(1);
        if (d.controller->isDrifting()) firstDrift = static_cast<float>(i + 1) / 60;
    }
    EXPECT_GT(firstDrift, 0) << "never drifted";
    EXPECT_LE(firstDrift, 1.0f);
}

TEST(VehicleTest, StraightDrivingNeverDrifts) {
    for (float kmh : {30.0f, 60.0f, 120.0f, 160.0f}) {
        SCOPED_TRACE(kmh);
        Drive d(6);
        d.command().throttle = 1;
        bool drifted = false;
        for (int i = 0; i < 3600 && d.controller->currentSpeed() < kmh; ++i) {
            d.Frames(1);
            // The flag accumulates over the frames, so a single drifting frame while gathering
            // speed fails the test even if the car is straight by the end.
            drifted |= d.controller->isDrifting();
        }
        d.command().throttle = 0.3f;  // hold the speed for a while
        for (int i = 0; i < 120; ++i) {
            d.Frames(1);
            drifted |= d.controller->isDrifting();
        }
        EXPECT_FALSE(drifted);
        EXPECT_LT(std::fabs(d.controller->rearSlipAngleDeg()), 2.0f);
    }
}

TEST(VehicleTest, ASlideLeftAloneEndsStraightLiftedOrUnderPower) {
    // A hard handbrake turn, then no steering: lifted, the car comes back facing its travel
    // and keeps going; on full power it runs wide past the net, which takes the power off and
    // brings it back straight. Power alone holds no drift and spins no car: the driver's
    // counter-steer holds one.
    for (const float throttle : {0.0f, 1.0f}) {
        SCOPED_TRACE(throttle);
        Drive d(0);
        d.SpeedUpTo(60);
        d.command().steer = -1;
        d.command().handbrake = 1;
        d.Seconds(0.5f);
        d.command().handbrake = 0;
        d.command().steer = 0;
        d.command().throttle = throttle;
        // The widest angle over the 5 seconds is kept apart from the final one: the slide may open
        // a long way and still has to close to under 5 degrees. Staying below 100 shows that the
        // car never swung right round.
        float widest = 0;
        for (int i = 0; i < 300; ++i) {
            d.Frames(1);
            widest = std::max(widest, std::fabs(d.controller->driftAngleDeg()));
        }
        EXPECT_LT(std::fabs(d.controller->driftAngleDeg()), 5.0f);
        EXPECT_GT(d.controller->currentSpeed(), 20);
        if (throttle == 0) EXPECT_LT(widest, 60.0f);
        else EXPECT_GT(widest, 60.0f) << "power alone did not run the slide wide";
        EXPECT_LT(widest, 100.0f);
    }
}

TEST(VehicleTest, AWheelOverTheEdgeReportsNoContact) {
    Drive d(0, [](Scene& s) {
        // A plinth whose edge runs between the car's left and right wheels.
        GameObject& plinth = s.CreateObject("Plinth");
        // The plinth covers x from 0.2 to 10.2 and y from 0 to 2. A car set down at x = 0, y = 2
        // therefore has its right wheels on top and its left wheels hanging 2 metres above the
        // plain.
        plinth.transform.localPosition = {5.2f, 1, 0};
        plinth.Add<BoxCollider>().size = {10, 2, 10};
    });
    d.car->transform.SetPosition({0, 2, 0});
    // One frame is enough to refresh the contacts, and leaves the half-supported car little time
    // to tip before they are read.
    d.Frames(1);

    const auto& w = d.controller->wheels;
    // Wheels 0 and 2 are the left pair, 1 and 3 the right pair. A wheel without contact must also
    // carry a load of exactly 0.
    EXPECT_FALSE(w[0]->isGrounded());
    EXPECT_FALSE(w[2]->isGrounded());
    EXPECT_TRUE(w[1]->isGrounded());
    EXPECT_TRUE(w[3]->isGrounded());
    EXPECT_EQ(w[0]->state.load, 0);
    EXPECT_GT(w[1]->state.load, 1000);
    d.car->transform.SetPosition({0, 30, 0});
    d.Frames(1);
    EXPECT_EQ(d.controller->groundedWheels(), 0);
}

TEST(VehicleTest, AGateSwitchedToSolidStopsTheCar) {
    for (bool solid : {false, true}) {
        SCOPED_TRACE(solid);
        Drive d(0, [](Scene& s) {
            GameObject& gate = s.CreateObject("Gate");
            // The gate stands 100 metres ahead of the car, 30 wide and 1 thick, filling z from
            // -4700.5 to -4699.5, so a car going straight can't miss it.
            gate.transform.localPosition = {0, 1.5f, -4700};
            auto& box = gate.Add<BoxCollider>();
            box.isTrigger = true;
            box.size = {30, 3, 1};
            gate.Add<GateSpy>();
        });
        GameObject& gate = *d.scene().Find("Gate");
        // The gate has already run for two frames as a trigger before it is switched, so the solid
        // case tests a change during play and not just a starting state.
        d.Frames(2);
        gate.Get<BoxCollider>()->isTrigger = !solid;
        d.SpeedUpTo(60);
        d.command().throttle = 0.5f;
        d.Seconds(8);
        if (solid) {
            // The position is the car's origin, not its nose, hence the margin in front of the
            // gate's face. A solid gate must raise no trigger entry; an open one must raise
            // exactly one for the whole pass.
            EXPECT_LT(d.position().z, -4700 - 1.5f);
            EXPECT_EQ(gate.Get<GateSpy>()->entered, 0);
        } else {
            EXPECT_GT(d.position().z, -4690);
            EXPECT_EQ(gate.Get<GateSpy>()->entered, 1);
        }
    }
}

TEST(VehicleTest, SlowMotionCoversAQuarterOfTheDistanceInTheSameRealTime) {
    auto travelled = [](float scale, int frames) {
        Drive d(0);
        d.SpeedUpTo(160);  // cruising near top speed, so distance grows with time alone
        d.command().throttle = 1;
        // The scale is set only after the run-up, so the normal and slow runs reach this point
        // through the same frames and start measuring from the same state.
        d.engine.time().SetTimeScale(scale);
        const Vec3 start = d.position();
        d.Frames(frames);
        return d.position() - start;
    };
    const Vec3 normal = travelled(1, 120);
    const Vec3 slow = travelled(0.25f, 120);
    // At 0.25, 120 frames cover half a second of game time instead of two. At a steady 160 km/h
    // that is about 22 metres against 89, with a tolerance of roughly 1.8.
    EXPECT_NEAR(slow.length(), normal.length() / 4, normal.length() * 0.02f);
    // Four times the frames in slow motion are the same physics steps, to the last bit.
    const Vec3 slowLonger = travelled(0.25f, 480);
    // 480 frames at a quarter speed make the same game time as 120 at full speed. Exact equality,
    // with no tolerance, holds only if both runs take the same steps from the same state.
    EXPECT_EQ(slowLonger.x, normal.x);
    EXPECT_EQ(slowLonger.y, normal.y);
    EXPECT_EQ(slowLonger.z, normal.z);
}

TEST(VehicleTest, TheSameInputGivesTheSameRunToTheLastBit) {
    // The run mixes power, gentle steering and a handbrake slide over 8 seconds, so a small
    // difference has time to grow. The results are returned by value because the Drive is gone
    // when the lambda ends.
    auto run = []() {
        Drive d(4);
        d.command().throttle = 1;
        d.command().steer = 0.3f;
        d.Seconds(3);
        d.command().handbrake = 1;
        d.command().steer = -1;
        d.Seconds(1);
        d.command().handbrake = 0;
        d.Seconds(4);
        const Vec3 p = d.position();
        const Quat q = d.car->transform.rotation();
        return std::make_pair(p, q);
    };
    const auto a = run(), b = run();
    // Comparing bytes is stricter than comparing numbers: 0 and -0 are equal as floats but differ
    // here.
    EXPECT_EQ(std::memcmp(&a.first, &b.first, sizeof(Vec3)), 0);
    EXPECT_EQ(std::memcmp(&a.second, &b.second, sizeof(Quat)), 0);
}

TEST(VehicleTest, KeysAndOnScreenButtonsDriveTheCar) {
    struct Case {
        const char* who;
        bool mobile;
        bool key;
        bool button;
        bool moves;
    };
    const Case cases[] = {
        {"up arrow", false, true, false, true},
        {"gas button on mobile", true, false, true, true},
        {"gas button ignored on keyboard", false, false, true, false},
        {"keys still work on mobile", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        Drive d(0, [](Scene& s) {
            auto& gas = s.CreateObject("gas").Add<Button>();
            // With anchors and pivot all at zero, the button fills the 100 by 100 square at the
            // screen's origin, so a touch at (50, 50) lands in its middle.
            gas.rect.anchorMin = gas.rect.anchorMax = gas.rect.pivot = {0, 0};
            gas.rect.size = {100, 100};
        });
        // With the command still active, the keys and buttons under test would not be what drives
        // the car.
        d.command().active = false;
        Button& gas = *d.scene().Find("gas")->Get<Button>();
        d.car->Get<DrivingInput>()->gasButton = &gas;
        // This has to come after the Drive is made, since its constructor resets the settings.
        VehicleSettings::Instance().controllerType =
            c.mobile ? VehicleSettings::ControllerType::Mobile : VehicleSettings::ControllerType::Keyboard;
        if (c.key) d.engine.input().KeyEvent(Key::Up, true);
        if (c.button) d.engine.input().TouchEvent(1, TouchPhase::Began, {50, 50});  // a finger holds it
        d.Seconds(1);
        EXPECT_EQ(d.controller->currentSpeed() > 10, c.moves);
    }
    // The last case leaves the shared settings on Mobile, so they are put back for whatever test
    // runs next.
    VehicleSettings::Instance().Reset();
}

TEST(VehicleTest, TheSteeringDeviceIsWhateverSteeredLastKeysButtonsOrAPad) {
    Drive d(0, [](Scene& s) {
        auto& right = s.CreateObject("right").Add<Button>();
        right.rect.anchorMin = right.rect.anchorMax = right.rect.pivot = {0, 0};
        right.rect.size = {100, 100};
    });
    VehicleSettings::Instance().controllerType = VehicleSettings::ControllerType::Mobile;
    auto& input = *d.car->Get<DrivingInput>();
    input.rightButton = d.scene().Find("right")->Get<Button>();
    d.command().active = false;
    struct Step {
        const char* what;
        std::function<void()> act;
        ControllerType device;
    };
    const Step steps[] = {
        {"a finger on the right button",
         [&] {
             d.engine.input().TouchEvent(1, TouchPhase::Began, {50, 50});
         },
         ControllerType::Mobile},
        {"nothing steers: the last device stays",
         [&] {
             d.engine.input().TouchEvent(1, TouchPhase::Ended, {50, 50});
         },
         ControllerType::Mobile},
        {"the left arrow", [&] { d.engine.input().KeyEvent(Key::Left, true); }, ControllerType::Keyboard},
        {"a pad's command", [&] { d.command() = {.active = true, .steer = 0.3f, .device = ControllerType::Pad}; },
         ControllerType::Pad},
        {"a script's drive", [&] { d.command() = {.active = true, .steer = 0.3f}; }, ControllerType::Keyboard},
    };
    // The steps build on one another and nothing is undone between them: the left arrow is still
    // held when the pad's command arrives, and the active command has to win. The last command
    // names no device and counts as Keyboard.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        d.Frames(2);
        EXPECT_EQ(input.steeringDevice(), step.device);
    }
    VehicleSettings::Instance().Reset();
}

TEST(VehicleTest, TheChaseCameraFollowsStopsAtWallsAndFreezesWhenDisabled) {
    Drive d(0, [](Scene& s) {
        GameObject& wall = s.CreateObject("Wall");
        wall.tag = "Wall";
        // The wall's near face is at z = -4802.5, only 2.5 metres behind the car's origin, which
        // is less than the distance the camera would otherwise keep.
        wall.transform.localPosition = {0, 2, -4803};
        wall.Add<BoxCollider>().size = {40, 4, 1};
        GameObject& eye = s.CreateObject("MainCamera");
        eye.Add<Camera>();
        eye.Add<ChaseCamera>();
    });
    auto& chase = *d.scene().Find("MainCamera")->Get<ChaseCamera>();
    chase.Follow(*d.car);
    d.Frames(1);
    const Vec3 eye = chase.transform().position();
    EXPECT_GT(eye.z, -4803 + 0.5f) << "the camera went through the wall behind the car";
    // A dot product above 0.8 keeps the view within about 37 degrees of north, which leaves room
    // for the camera to look down at the car.
    EXPECT_GT(Dot(chase.transform().forward(), Vec3::Forward()), 0.8f);

    d.SpeedUpTo(80);
    d.Seconds(2);
    const float behind = d.position().z - chase.transform().position().z;
    EXPECT_GT(behind, 3.0f);
    EXPECT_LT(behind, 15.0f);

    chase.SetEnabled(false);
    // The position is taken after disabling and compared exactly, so even a slight easing towards
    // the car would fail.
    const Vec3 frozen = chase.transform().position();
    d.Seconds(1);
    EXPECT_EQ(chase.transform().position(), frozen);
}

TEST(VehicleTest, TheChaseCameraSeesThroughAPropInItsWayAndBringsItBackOnceClear) {
    auto prop = [](Scene& s, const char* name, Vec3 at) {
        GameObject& o = s.CreateObject(name);
        o.transform.localPosition = at;
        o.Add<CameraFadeable>();
        AddPoleMesh(s, o);
    };
    // Capturing prop by reference is sound because the scene is built inside this constructor
    // call, while prop is still in scope.
    Drive d(0, [&prop](Scene& s) {
        GameObject& eye = s.CreateObject("MainCamera");
        eye.Add<Camera>();
        eye.Add<ChaseCamera>();
        prop(s, "Pole", {0, 1.5f, -4803});   // between the car and the camera behind it
        prop(s, "Aside", {6, 1.5f, -4803});  // beside the road: in view, never in the way
    });
    auto& chase = *d.scene().Find("MainCamera")->Get<ChaseCamera>();
    chase.Follow(*d.car);
    const MeshRenderer& pole = *d.scene().Find("Pole/mesh")->Get<MeshRenderer>();
    const MeshRenderer& aside = *d.scene().Find("Aside/mesh")->Get<MeshRenderer>();
    d.Frames(1);
    EXPECT_LT(chase.transform().position().z, -4805.0f) << "the camera stopped in front of the pole";
    // After one frame the fade has only to have begun. The next wait is the whole fade time plus 3
    // frames, after which the opacity must have settled at 0.2.
    EXPECT_LT(pole.opacity, 1.0f);
    d.Seconds(chase.props.fadeSeconds + 0.05f);
    EXPECT_FLOAT_EQ(pole.opacity, 0.2f);
    EXPECT_EQ(aside.opacity, 1.0f);

    d.SpeedUpTo(60);
    d.Seconds(1);
    EXPECT_EQ(pole.opacity, 1.0f) << "the pole stayed faded after the camera passed it";
    EXPECT_EQ(aside.opacity, 1.0f);
    // No prop may be left halfway through a fade, so the count of changing ones returns to zero as
    // well as the opacities to 1.
    EXPECT_EQ(chase.props.changingCount(), 0u);
}

TEST(VehicleTest, TheAutopilotDrivesAndDriftsTheTestGroundTheSameEveryTime) {
    // Each call builds its own log, store and engine and resets the shared settings, so nothing
    // from the first minute can reach the second.
    auto minute = []() {
        StderrLog log(false);
        ProfileStore store(log);
        store.OpenInMemory();
        Engine engine(store, log);
        VehicleSettings::Instance().Reset();
        engine.scenes().AddNamedScene({"TestGround", BuildTestGround});
        engine.scenes().LoadScene("TestGround");
        engine.input().drive.autopilot = true;
        for (int i = 0; i < 60 * 60; ++i) engine.Tick();
        return ReportJson(engine.report());
    };
    const nlohmann::json first = minute();
    // A key missing from the report reads as 0 and fails the bound instead of throwing.
    EXPECT_GT(first.value("distance_m", 0.0), 500.0);
    EXPECT_GT(first.value("max_speed_kmh", 0.0), 50.0);
    EXPECT_GT(first.value("drift_seconds", 0.0), 3.0);
    // The whole report is compared as text, so a difference in any field it holds fails, not just
    // in the three figures above.
    EXPECT_EQ(minute().dump(), first.dump());
}

}  // namespace
}  // namespace cs

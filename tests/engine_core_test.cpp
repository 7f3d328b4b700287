// The engine's contract: lifecycle order, routines in game time, deferred destroy with
// handles that empty, copies of templates, staged background loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/time.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/tire_contacts.h"
#include "test_support.h"

namespace cs {
namespace {

using testing::TestEngine;

// Records every lifecycle call as "<name>.<step>".
struct Spy : Component {
    CS_COMPONENT(Spy)
    std::vector<std::string>* journal = nullptr;
    std::string name;
    // A spy without a journal stays silent, so a callback that runs before the journal is set
    // leaves no entry.
    void Note(const char* step) {
        if (journal) journal->push_back(name + "." + step);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Overrides no callback; it gives a test some component to point a Ref at or to carry through a
// load.
struct Quiet : Component {
    CS_COMPONENT(Quiet)
};

// The name and journal are filled in only after Add returns, so a callback run inside Add would go
// unrecorded. The "Awake" entries the tests expect therefore also show that a scene under
// construction wakes its components later. The journal is kept by pointer and must outlive the
// spy.
Spy& AddSpy(Scene& scene, const std::string& name, std::vector<std::string>& journal, GameObject* parent = nullptr) {
    auto& spy = scene.CreateObject(name, parent).Add<Spy>();
    spy.name = name;
    spy.journal = &journal;
    return spy;
}

TEST(Lifecycle, EveryAwakeOfASceneRunsBeforeAnyStartThenFramesTickInCreationOrder) {
    std::vector<std::string> journal;  // outlives the engine, which notes teardown into it
    TestEngine t;
    t.Load([&](Scene& s) {
        AddSpy(s, "a", journal);
        AddSpy(s, "b", journal);
    });
    t.Frames(1);
    // Awake and OnEnable run as a pair for one component before the next one wakes; Start, Update
    // and LateUpdate each go through both components before the next step begins.
    const std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake",  "b.OnEnable",   "a.Start",
                                               "b.Start", "a.Update",   "b.Update", "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, HiddenObjectsWakeWhenShownAndStartBeforeTheirFirstUpdate) {
    std::vector<std::string> journal;  // outlives the engine, which notes teardown into it
    TestEngine t;
    GameObject* panel = nullptr;
    t.Load([&](Scene& s) {
        panel = &s.CreateObject("panel");
        AddSpy(s, "child", journal, panel);
        // Hidden while the scene is still being built, so the child has had no chance to wake when
        // the frames below run.
        panel->SetActive(false);
    });
    t.Frames(2);
    EXPECT_TRUE(journal.empty());
    panel->SetActive(true);
    // Checked before another frame runs: SetActive itself wakes the child, and only Start waits
    // for the frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    t.Frames(1);
    EXPECT_EQ(journal[2], "child.Start");
    EXPECT_EQ(journal[3], "child.Update");
    journal.clear();
    panel->SetActive(false);
    t.Frames(1);
    // Hiding the parent reaches the child as a single OnDisable. The frame after it adds no
    // Update, and no OnDestroy comes because the object still exists.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable"}));
}

TEST(Lifecycle, DisabledComponentIsNotTickedButItsObjectStaysFindable) {
    std::vector<std::string> journal;  // outlives the engine, which notes teardown into it
    TestEngine t;
    Spy* spy = nullptr;
    Scene& scene = t.Load([&](Scene& s) { spy = &AddSpy(s, "a", journal); });
    t.Frames(1);
    journal.clear();
    spy->SetEnabled(false);
    t.Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable"}));
    // The search by type skips a disabled component, while the search by name looks at the object,
    // which is still active.
    EXPECT_EQ(scene.FindObjectOfType<Spy>(), nullptr);
    EXPECT_NE(scene.Find("a"), nullptr);
}

TEST(Destroy, IsDeferredToTheFrameEndAndEmptiesEveryRef) {
    std::vector<std::string> journal;  // outlives the engine, which notes teardown into it
    TestEngine t;
    GameObject* car = nullptr;
    Scene& scene = t.Load([&](Scene& s) {
        car = &s.CreateObject("car");
        car->tag = "Player";
        AddSpy(s, "wheel", journal, car);
    });
    t.Frames(1);
    // One Ref holds the destroyed object itself and the other a component on its child, so both
    // must empty for the whole subtree to count as gone.
    Ref<GameObject> carRef = car;
    Ref<Spy> wheelRef = scene.Find("car/wheel")->Get<Spy>();
    journal.clear();

    scene.Destroy(*car);
    EXPECT_TRUE(carRef) << "still there until the frame ends";
    // Lookups drop the object as soon as Destroy is called, although Refs to it stay valid until
    // the end of the frame.
    EXPECT_EQ(scene.FindWithTag("Player"), nullptr) << "a destroyed object is no longer found";
    t.Frames(1);
    EXPECT_FALSE(carRef);
    EXPECT_FALSE(wheelRef);
    EXPECT_EQ(wheelRef.get(), nullptr);
    // Only the parent was passed to Destroy; the child's spy is still disabled first and then
    // destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"wheel.OnDisable", "wheel.OnDestroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(Destroy, DelayedDestroyWaitsInGameTime) {
    TestEngine t;
    GameObject* box = nullptr;
    Scene& scene = t.Load([&](Scene& s) { box = &s.CreateObject("box"); });
    Ref<GameObject> ref = box;
    scene.Destroy(*box, 1.0f);
    // The scale changes after the destroy was scheduled, so the delay has to be counted in game
    // time as it passes, not turned into a fixed number of frames up front.
    t.engine.time().SetTimeScale(0.5f);
    t.Frames(110);  // 110 frames at half speed: 0.92 s of game time
    EXPECT_TRUE(ref);
    // 122 frames at half speed make about 1.02 s, just past the delay.
    t.Frames(12);
    EXPECT_FALSE(ref);
}

// Holds the three kinds of reference a copy must treat differently: an object inside the template,
// a component inside it, and an object outside it.
struct Holder : Component {
    CS_COMPONENT(Holder)
    Ref<GameObject> wheel;
    Ref<Quiet> quiet;
    Ref<GameObject> outside;
};

TEST(Instantiate, CopiesTheTreeAndPointsInnerRefsAtTheCopy) {
    TestEngine t;
    GameObject* tmpl = nullptr;
    GameObject* ground = nullptr;
    Scene& scene = t.Load([&](Scene& s) {
        ground = &s.CreateObject("ground");
        tmpl = &s.CreateObject("car");
        tmpl->tag = "Player";
        GameObject& wheel = s.CreateObject("wheel", tmpl);
        wheel.transform.localPosition = {1, 0, 2};
        auto& holder = tmpl->Add<Holder>();
        holder.wheel = wheel;
        holder.quiet = wheel.Add<Quiet>();
        holder.outside = *ground;
        // The template is hidden, yet the copy is expected to come out active.
        tmpl->SetActive(false);
    });
    GameObject& copy = scene.Instantiate(*tmpl, {10, 0, 0}, Quat::Euler(0, 90, 0));
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(copy.tag, "Player");
    auto* holder = copy.Get<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->wheel.get(), copy.FindChild("wheel"));
    EXPECT_EQ(holder->quiet.get(), copy.FindChild("wheel")->Get<Quiet>());
    EXPECT_EQ(holder->outside.get(), ground) << "refs outside the template stay";
    const Vec3 wheelWorld = copy.FindChild("wheel")->transform.position();
    // The wheel's local (1, 0, 2) turns into (2, 0, -1) under the yaw, since local +X becomes
    // world -Z; adding the copy's position (10, 0, 0) gives (12, 0, -1).
    EXPECT_NEAR(wheelWorld.x, 12, 1e-4);  // yaw 90: local +Z becomes world +X
    EXPECT_NEAR(wheelWorld.z, -1, 1e-4);
    EXPECT_EQ(tmpl->Get<Holder>()->wheel.get(), tmpl->FindChild("wheel")) << "the template is unchanged";
}

struct Waiter : Component {
    CS_COMPONENT(Waiter)
    std::vector<uint64_t> resumedAt;
    // Notes the frame number twice, once when the timed wait ends and once after a single-frame
    // wait, so a test can check both kinds of wait from one routine.
    Routine Wait(float seconds) {
        co_await WaitForSeconds(seconds);
        resumedAt.push_back(time().frameCount());
        co_await NextFrame();
        resumedAt.push_back(time().frameCount());
    }
};

TEST(Routines, WaitInGameTimeSoSlowMotionStretchesThem) {
    struct Case {
        float scale;
        uint64_t expectedFrame;  // frame in which a 1 s wait ends
    } cases[] = {{1.0f, 60}, {0.25f, 240}, {2.0f, 30}};
    for (const auto& c : cases) {
        // The results are compared with the engine's own frame counter, so each case needs a fresh
        // engine.
        TestEngine t;
        Waiter* waiter = nullptr;
        t.Load([&](Scene& s) { waiter = &s.CreateObject("w").Add<Waiter>(); });
        t.engine.time().SetTimeScale(c.scale);
        waiter->StartRoutine(waiter->Wait(1.0f));
        // Two spare frames: one for the tolerance on the timed wait, one for the NextFrame that
        // follows it.
        t.Frames(static_cast<int>(c.expectedFrame) + 2);
        ASSERT_EQ(waiter->resumedAt.size(), 2u) << "scale " << c.scale;
        EXPECT_NEAR(static_cast<double>(waiter->resumedAt[0]), static_cast<double>(c.expectedFrame), 1.0)
            << "scale " << c.scale;
        EXPECT_EQ(waiter->resumedAt[1], waiter->resumedAt[0] + 1) << "a frame wait lasts exactly one frame";
    }
}

TEST(Routines, ChangingTheScaleMidWaitChangesTheRemainingTime) {
    TestEngine t;
    Waiter* waiter = nullptr;
    t.Load([&](Scene& s) { waiter = &s.CreateObject("w").Add<Waiter>(); });
    waiter->StartRoutine(waiter->Wait(1.0f));
    t.Frames(30);  // half a second at normal speed
    t.engine.time().SetTimeScale(0.25f);
    t.Frames(100);  // 0.42 s of game time: not yet
    EXPECT_TRUE(waiter->resumedAt.empty());
    // The half second left at quarter speed takes 120 frames. These bring the count to 125, which
    // leaves room for the routine's second, one-frame wait.
    t.Frames(25);
    EXPECT_EQ(waiter->resumedAt.size(), 2u);
}

TEST(Routines, StopWithTheirObject) {
    TestEngine t;
    Waiter* waiter = nullptr;
    Scene& scene = t.Load([&](Scene& s) { waiter = &s.CreateObject("w").Add<Waiter>(); });
    waiter->StartRoutine(waiter->Wait(0.5f));
    waiter->gameObject().SetActive(false);
    // Hiding the object drops its routine at once, with no frame in between.
    EXPECT_EQ(waiter->runningRoutines(), 0u);
    waiter->gameObject().SetActive(true);
    waiter->StartRoutine(waiter->Wait(0.5f));
    scene.Destroy(waiter->gameObject());
    // Twice the length of the wait, so a routine that survived the destroy would have come due.
    // The waiter pointer must not be used after this.
    t.Frames(60);  // no resume into a destroyed component (ASan would catch it)
}

// Each track's pause menu registers for focus loss at load. Without a focus loss to prune
// them, the dead scenes' entries grew the list by one a run, for hours of play.
TEST(SceneLoading, FocusListenersOfUnloadedScenesDoNotPileUp) {
    std::vector<std::string> journal;
    TestEngine t;
    t.engine.scenes().SetBuildList({{"Track", [&](SceneBuilder& b) { AddSpy(b.scene(), "menu", journal); }}});
    int calls = 0;
    for (int run = 0; run < 50; ++run) {
        t.engine.scenes().LoadScene(0);
        // The listener is tied to a component of the scene just loaded, so the next load leaves
        // its Ref empty.
        t.engine.OnFocusLost(Ref<Component>(t.engine.scenes().active()->Find("menu")->Get<Spy>()), [&] { ++calls; });
    }
    // Counted before any focus loss is sent, so the 49 stale entries must have been dropped by
    // registering or loading alone.
    EXPECT_EQ(t.engine.focusListenerCount(), 1u);
    t.Frames(1);
    EXPECT_TRUE(t.engine.NotifyFocusLost());
    EXPECT_EQ(calls, 1) << "only the loaded scene's listener is called";
}

TEST(SceneLoading, BackgroundLoadRunsItsStagesOnePerFrameWhileTheOldSceneKeepsPlaying) {
    std::vector<std::string> journal;  // outlives the engine, which notes teardown into it
    TestEngine t;
    int stagesRun = 0;
    t.engine.scenes().SetBuildList({
        {"Old", [&](SceneBuilder& b) { AddSpy(b.scene(), "old", journal); }},
        {"New",
         [&](SceneBuilder& b) {
             // Stages are queued here and run one by one in later frames, so they may capture only
             // what outlives this build function, such as the test's own counter.
             for (int i = 0; i < 4; ++i) b.Stage([&](Scene&) { ++stagesRun; });
             AddSpy(b.scene(), "new", journal);
         }},
    });
    t.engine.scenes().LoadScene(0);
    int loads = 0;
    t.engine.scenes().OnSceneLoaded(Ref<Component>(t.engine.scenes().active()->Find("old")->Get<Spy>()),
                                    [&](Scene&) { ++loads; });
    auto load = t.engine.scenes().LoadSceneAsync(1);
    ASSERT_TRUE(load);
    EXPECT_EQ(load->progress(), 0.0f) << "nothing is built in the caller's step";

    std::vector<float> progress;
    while (!load->isDone()) {
        // Cleared before each frame, so after the loop the journal holds only the calls of the
        // last loading frame.
        journal.clear();
        t.Frames(1);
        progress.push_back(load->progress());
        // Ends the test if the load never finishes, instead of looping forever.
        ASSERT_LT(progress.size(), 20u);
    }
    // Build function + 4 stages = 5 steps: 0.18, 0.36, 0.54, 0.72, 0.9; 0.9 again through a
    // whole frame, so a bar polled by a routine is drawn full; then the switch.
    const std::vector<float> expected = {0.18f, 0.36f, 0.54f, 0.72f, 0.9f, 0.9f, 1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-5) << i;
    EXPECT_EQ(stagesRun, 4);
    EXPECT_EQ(t.engine.scenes().activeBuildIndex(), 1);
    EXPECT_EQ(loads, 0) << "the listener lived in the old scene and went with it";
    EXPECT_NE(std::find(journal.begin(), journal.end(), "old.Update"), journal.end())
        << "the old scene played through the last loading frame";
}

TEST(SceneLoading, UnknownScenesAreRefusedAndKeptObjectsSurviveLoads) {
    TestEngine t;
    GameObject* keeper = nullptr;
    t.engine.scenes().SetBuildList({
        {"A", [&](SceneBuilder& b) { keeper = &b.scene().CreateObject("keeper"); }},
        {"B", [](SceneBuilder& b) { b.scene().CreateObject("b"); }},
    });
    t.engine.scenes().LoadScene(0);
    Ref<GameObject> kept = keeper;
    keeper->Add<Quiet>();
    t.engine.scenes().DontDestroyOnLoad(*keeper);
    // An index past the list, an unknown name and a negative index are each refused, and the
    // active scene stays as it was.
    EXPECT_FALSE(t.engine.scenes().LoadScene(7));
    EXPECT_FALSE(t.engine.scenes().LoadScene("Nowhere"));
    EXPECT_EQ(t.engine.scenes().LoadSceneAsync(-1), nullptr);
    EXPECT_EQ(t.engine.scenes().activeBuildIndex(), 0);
    t.engine.scenes().LoadScene("B");
    t.Frames(1);
    EXPECT_EQ(t.engine.scenes().activeBuildIndex(), 1);
    EXPECT_TRUE(kept);
    // The kept object now belongs to the persistent scene, which is why replacing the active scene
    // does not destroy it.
    EXPECT_EQ(&kept->scene(), &t.engine.scenes().persistent());
}

// A component with two tires, told apart by their slip.
struct TwoTires : TireContactPublisher {
    CS_COMPONENT(TwoTires)
    float slip = 0;
    // Appends to the list without clearing it, so several publishers can share one; the two tires
    // report slip and slip + 1.
    void PublishTires(std::vector<TireContact>& out) const override {
        for (int i = 0; i < 2; ++i) {
            TireContact c;
            c.id = static_cast<uintptr_t>(i);
            c.sidewaysSlip = slip + static_cast<float>(i);
            out.push_back(c);
        }
    }
};

TEST(TireContacts, TheActiveAndEnabledPublishersOfEveryGivenSceneAddTheirTiresScenesInOrder) {
    TestEngine t;
    Scene& scene = t.Load([](Scene& s) {
        s.CreateObject("a").Add<TwoTires>().slip = 10;
        s.CreateObject("off").Add<TwoTires>().SetEnabled(false);
        // This component is enabled but its object is hidden. Like the disabled one above it would
        // publish slips 0 and 1, so a wrongly included publisher shows up in the result.
        s.CreateObject("hidden").Add<TwoTires>().gameObject().SetActive(false);
    });
    GameObject& kept = t.engine.scenes().persistent().CreateObject("kept");
    kept.Add<TwoTires>().slip = 20;
    std::vector<TireContact> out(5);  // left over from the last frame
    // The null scene must be skipped and the five old entries cleared. What remains is 10 and 11
    // from the loaded scene, then 20 and 21 from the persistent one.
    CollectTireContacts({&scene, nullptr, &t.engine.scenes().persistent()}, out);
    std::vector<float> slips;
    for (const TireContact& c : out) slips.push_back(c.sidewaysSlip);
    EXPECT_EQ(slips, (std::vector<float>{10, 11, 20, 21}));
}

TEST(Transform, EulerAnglesReadBackInDegrees) {
    struct Case {
        Vec3 pitchYawRoll;
    } cases[] = {{{0, 90, 0}}, {{30, 0, 0}}, {{0, 0, 45}}, {{10, 200, 5}}};
    for (const auto& c : cases) {
        const Vec3 back = Quat::Euler(c.pitchYawRoll).eulerAngles();
        EXPECT_NEAR(back.x, c.pitchYawRoll.x, 1e-3);
        EXPECT_NEAR(back.y, c.pitchYawRoll.y, 1e-3);
        EXPECT_NEAR(back.z, c.pitchYawRoll.z, 1e-3);
    }
    EXPECT_NEAR(Quat::Euler(0, 90, 0).forward().x, 1, 1e-5) << "yaw turns +Z toward +X";
}

}  // namespace
}  // namespace cs

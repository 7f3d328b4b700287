// The power-up store picked through its camera, and what coins, the magnet and nitrous do in
// a run: coins picked up and paid with the run, nitrous spent and felt.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/script_driver.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/render.h"
#include "engine/rigidbody.h"
#include "game_fixture.h"
#include "garage/game_scenes.h"
#include "objectives/coin.h"
#include "profile/total_coins.h"
#include "race/nitrous.h"
#include "race/play_manager.h"
#include "race/purchase_items.h"
#include "race/run_coins.h"
#include "run_game.h"
#include "test_support.h"
#include "vehicle/vehicle_controller.h"

namespace cs {
namespace {

using testing::TestEngine;

// Used both as the input's screen size and for placing the buttons. The two must agree, or a tap
// at a button's pixel would miss it.
constexpr Vec2 kScreen{1280, 720};

// A camera, the two buy buttons and the back button where the camera sees them, four magnet
// marks (shown as the scene set them: all on), the coin wallet and the store itself.
struct PowerUpStore : ::testing::Test {
    TestEngine t;
    // The raw pointers here and in marks belong to the loaded scene. Open sets them again, and
    // loading another scene invalidates them unless the object was kept alive.
    PurchaseItems* store = nullptr;
    Camera* camera = nullptr;
    std::vector<GameObject*> marks;
    std::map<std::string, Vec2> at;  // where each button is drawn
    // The tests compare materials by pointer, so these two shared instances stand for the two
    // looks.
    std::shared_ptr<Material> normal = MakeMaterial("normal", Color::White()),
                              pressed = MakeMaterial("pressed", Color::Black());

    // May be called repeatedly in one test. The profile is written before the load so that the
    // starting components find the counts, and marks is emptied first because it would otherwise
    // keep pointers into the previous scene.
    void Open(int coins, int nitrous, int magnet) {
        marks.clear();
        t.profile.WriteInt("TotalCoins", coins);
        t.profile.WriteInt("NitrousCount", nitrous);
        t.profile.WriteInt("MagnetCount", magnet);
        t.engine.input().SetScreenSize(kScreen);
        t.Load([this](Scene& s) {
            camera = &s.CreateObject("Cam").Add<Camera>();
            s.CreateObject("TotalCoins").Add<TotalCoins>();
            store = &s.CreateObject("PurchaseItems").Add<PurchaseItems>();
            store->Cam = *camera;
            store->NitrousCountTxt = s.CreateObject("NitrousCountTxt").Add<Text3D>();
            store->mainmenu = s.CreateObject("mainmenu");
            // The main menu starts hidden and the store menu shown, so that the back button has
            // something to swap.
            store->mainmenu->SetActive(false);
            store->Storemenu = s.CreateObject("Storemenu");
            const std::pair<const char*, Vec2> buttons[] = {{"BuyNitrous", {400, 360}},
                                                            {"BuyMagnet", {880, 360}},
                                                            {"BackBtn", {640, 600}},
                                                            {"OkayBtn", {640, 150}}};
            for (const auto& [name, screen] : buttons) {
                Vec3 origin, direction;
                // Runs the picking backwards: the ray through the wanted pixel is followed for 10
                // units and the button is put there, so a pointer event at that pixel hits its
                // collider.
                camera->ScreenPointToRay(screen, kScreen, origin, direction);
                GameObject& o = s.CreateObject(name);
                o.transform.localPosition = origin + direction.normalized() * 10;
                o.Add<BoxCollider>().size = {0.6f, 0.6f, 0.6f};
                o.Add<MeshRenderer>().material = normal;
                at[name] = screen;
            }
            store->BuyNitrousRender = s.Find("BuyNitrous")->Get<MeshRenderer>();
            store->BuyMagnetRender = s.Find("BuyMagnet")->Get<MeshRenderer>();
            store->BackRender = s.Find("BackBtn")->Get<MeshRenderer>();
            // The first material of the pair is the look at rest, the second the look while held
            // down.
            store->BuyNitrousTexture = store->BuyMagnetTexture = store->BackTexture = {normal, pressed};
            // The store has four separate fields for the marks. Pointers to them let one loop fill
            // them in, with marks[0] standing for MagnetPower1.
            Ref<GameObject>* fields[] = {&store->MagnetPower1, &store->MagnetPower2, &store->MagnetPower3,
                                         &store->MagnetPower4};
            for (int i = 0; i < 4; ++i) {
                GameObject& mark = s.CreateObject("MagnetPower" + std::to_string(i + 1));
                *fields[i] = mark;
                marks.push_back(&mark);
            }
        });
        // One frame lets the store start and show its counts before a test looks at them.
        t.Frames(1);
    }
    // Runs a frame after the event, so a press and its release are seen in different frames. A
    // name that was not placed makes at() throw.
    void Pointer(bool down, const std::string& over) {
        t.engine.input().PointerEvent(down, at.at(over));
        t.Frames(1);
    }
    void Tap(const std::string& name) {
        Pointer(true, name);
        Pointer(false, name);
    }
    // Reads what is stored in the profile, not what a component holds or shows.
    int Key(const char* key) { return t.profile.ReadInt(key); }
    int MarksShown() {
        int shown = 0;
        for (GameObject* m : marks) shown += m->activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(PowerUpStore, PricesPaidExactlyAndTheCountsStopAtTheirTops) {
    // Each row gives the button, then coins, nitrous and magnet level before the tap, then the
    // same three after it. The rows imply a price of 200 for nitrous and 1000 for a magnet level.
    struct Case {
        const char* button;
        int coins, nitrous, magnet;
        int coinsAfter, nitrousAfter, magnetAfter;
    } cases[] = {
        {"BuyNitrous", 200, 0, 0, 0, 1, 0},          // a balance exactly the price buys
        {"BuyNitrous", 199, 0, 0, 199, 0, 0},        // one coin short: nothing
        {"BuyNitrous", 5000, 99, 0, 4800, 100, 0},   // 99 buys one more
        {"BuyNitrous", 5000, 100, 0, 5000, 100, 0},  // 100 buys nothing and charges nothing
        {"BuyNitrous", 5000, -3, 0, 5000, -3, 0},    // a count no purchase could make: none
        {"BuyMagnet", 1000, 0, 3, 0, 0, 4},          // 3 levels buy the fourth, at the exact price
        {"BuyMagnet", 5000, 0, 4, 5000, 0, 4},       // 4 buy nothing
        {"BuyMagnet", 5000, 0, 7, 5000, 0, 7},       // 7 buys nothing
        {"OkayBtn", 5000, 0, 0, 5000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " coins " + std::to_string(c.coins));
        // Every row reopens the store with its own numbers, so the rows don't depend on their
        // order.
        Open(c.coins, c.nitrous, c.magnet);
        Tap(c.button);
        EXPECT_EQ(Key("TotalCoins"), c.coinsAfter);
        EXPECT_EQ(Key("NitrousCount"), c.nitrousAfter);
        EXPECT_EQ(Key("MagnetCount"), c.magnetAfter);
    }
}

TEST_F(PowerUpStore, ShowsTheCountsAndLeavesTheMarksForAMagnetCountOutOfRange) {
    Open(3000, 7, 2);
    EXPECT_EQ(store->NitrousCountTxt->text, "7");
    EXPECT_EQ(MarksShown(), 2);
    EXPECT_TRUE(marks[0]->activeSelf() && marks[1]->activeSelf());
    Tap("BuyNitrous");
    EXPECT_EQ(store->NitrousCountTxt->text, "8");
    // 3000 less 200. This asks the live wallet instead of the profile, so both views of the
    // balance are covered between the tests.
    EXPECT_EQ(TotalCoins::staticInstance->getCoinCount(), 2800);
    Tap("BuyMagnet");
    EXPECT_EQ(MarksShown(), 3);

    // Seven levels are more than there are marks. The store then leaves the marks alone, and as
    // the scene made them all active, four are counted both before and after the tap.
    Open(3000, 0, 7);
    EXPECT_EQ(MarksShown(), 4) << "the marks stay as the scene set them";
    Tap("BuyMagnet");
    EXPECT_EQ(MarksShown(), 4);
}

TEST_F(PowerUpStore, AButtonLooksPressedFromPressToReleaseAndTheReleaseActsOnWhatIsUnderThePointer) {
    Open(5000, 0, 0);
    Pointer(true, "BuyNitrous");
    EXPECT_EQ(store->BuyNitrousRender->material, pressed);
    EXPECT_EQ(store->BuyMagnetRender->material, normal);
    // The pointer goes down on one button and comes up on another. The first gets its resting look
    // back, and the purchase goes by the release: 5000 less 1000 for the magnet.
    Pointer(false, "BuyMagnet");
    EXPECT_EQ(store->BuyNitrousRender->material, normal);
    EXPECT_EQ(store->hitObjName, "BuyMagnet");
    EXPECT_EQ(Key("MagnetCount"), 1) << "released over the magnet: a magnet level, not nitrous";
    EXPECT_EQ(Key("NitrousCount"), 0);
    EXPECT_EQ(Key("TotalCoins"), 4000);

    Tap("BackBtn");
    EXPECT_TRUE(store->mainmenu->activeSelf());
    EXPECT_FALSE(store->Storemenu->activeSelf());
}

// The store kept alive past the scene of its wallet: a purchase then buys and charges nothing,
// and the log says why.
TEST_F(PowerUpStore, APurchaseAfterTheWalletsSceneWentDoesNothingAndSaysSo) {
    Open(3000, 0, 0);
    // Keeps the store's object through the next load, so the pointer stays valid while the wallet
    // goes with the old scene.
    t.engine.scenes().DontDestroyOnLoad(store->gameObject());
    t.Load([](Scene&) {}, "NoWallet");
    ASSERT_FALSE(TotalCoins::staticInstance);
    // Called directly because the camera and the buttons went with the old scene, leaving nothing
    // for a tap to hit.
    store->ActOn("BuyNitrous");
    store->ActOn("BuyMagnet");
    EXPECT_EQ(Key("TotalCoins"), 3000);
    EXPECT_EQ(Key("NitrousCount"), 0);
    EXPECT_EQ(Key("MagnetCount"), 0);
    // Counts exact matches of the log line: two attempts, so two lines.
    int said = 0;
    for (const std::string& line : t.log.lines()) said += line == "PurchaseItems: no coin wallet; nothing bought";
    EXPECT_EQ(said, 2);
}

// A run on Green Sweepers: the autopilot picks coins up along the line, and Accept pays them.
TEST(RunPowerUps, ARunPicksUpCoinsAndPaysThemOnce) {
    TestEngine t;
    RegisterGameScenes(t.engine.scenes());
    t.profile.WriteInt("TrackMode", 1);
    t.profile.WriteInt("TotalCoins", 50);
    t.engine.input().drive.autopilot = true;
    ASSERT_TRUE(t.engine.scenes().LoadScene(1));
    std::ostringstream out, err;
    ScriptDriver driver(t.engine, out, err);
    // Waits until the accept button is active, which means the run was won. A result other than 0
    // is a failed command, and its message is in err.
    ASSERT_EQ(driver.RunLine("until active:accept_win true 300", 1), 0) << err.str();
    // Read before the click, while the run and its counter are still there to ask.
    const int collected = PlayManager::man->gameObject().Get<RunCoins>()->collected;
    EXPECT_GE(collected, 10) << "coins lie along the centre line";
    EXPECT_EQ(t.profile.ReadInt("TotalCoins"), 50) << "paid with the run, not as picked up";
    ASSERT_EQ(driver.RunLine("click accept_win", 2), 0) << err.str();
    ASSERT_EQ(driver.RunLine("frames 5", 3), 0);
    // The exact sum shows the payment was made, and made once: a second one would give 50 plus
    // twice the coins collected.
    EXPECT_EQ(t.profile.ReadInt("TotalCoins"), 50 + collected);
}

TEST(RunPowerUps, TheMagnetWidensTheRadiusCoinsFlyFrom) {
    TestEngine t;
    t.profile.WriteInt("MagnetCount", 0);
    GameObject* coin = nullptr;
    GameObject* car = nullptr;
    // Both loads use the same builder, so the magnet count is the one difference between them. It
    // also points coin and car at the new scene's objects.
    auto build = [&](Scene& s) {
        auto& manager = s.CreateObject("PlayManager").Add<PlayManager>();
        manager.gameObject().Add<RunCoins>();
        car = &s.CreateObject("car");
        manager.playerObj = *car;
        coin = &s.CreateObject("coin");
        // The car stands at the origin, so the coin is just over 8 m away: beyond reach without a
        // magnet, inside the 9 m of two levels.
        coin->transform.localPosition = {8, 0.5f, 0};
        coin->Add<Coin>();
    };
    t.Load(build);
    t.Frames(10);
    EXPECT_NEAR(coin->transform.position().x, 8, 1e-3) << "8 m off: out of reach with no magnet";
    t.profile.WriteInt("MagnetCount", 2);
    t.Load(build);
    t.Frames(10);
    EXPECT_LT(coin->transform.position().x, 7) << "two levels reach 9 m";
}

// On the test ground's straight: one unit spent per use, the car faster than without it.
TEST(RunPowerUps, NitrousSpendsOneUnitPerUseAndSpeedsTheCarUp) {
    // Plays one complete run in its own engine and returns the final speed. The frame counts and
    // the drive input are the same in all calls, so a difference in speed comes from the nitrous.
    auto speedAfter = [](int units, bool fire, int& unitsLeft) {
        TestEngine t;
        RegisterGameScenes(t.engine.scenes());
        t.profile.WriteInt("TrackMode", 1);
        t.profile.WriteInt("NitrousCount", units);
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this lambda
        // returns a float.
        EXPECT_TRUE(t.engine.scenes().LoadScene(1));
        t.engine.input().drive = {true, 1, 0, 0};
        // Gets the car moving before the boost; the 90 frames after it give the boost time to show
        // in the speed.
        t.Frames(60);
        auto* nitrous = PlayManager::man->gameObject().Get<Nitrous>();
        if (fire) {
            nitrous->Fire();
            nitrous->Fire();  // a second press while the boost lasts spends nothing
        }
        t.Frames(90);
        unitsLeft = t.profile.ReadInt("NitrousCount");
        return PlayManager::man->playerObj->Get<VehicleController>()->groundSpeedKmh();
    };
    int left = 0;
    const float plain = speedAfter(3, false, left);
    EXPECT_EQ(left, 3);
    // Fire is called twice here, yet the count goes from 3 to 2.
    const float boosted = speedAfter(3, true, left);
    EXPECT_EQ(left, 2);
    EXPECT_GT(boosted, plain + 8) << "plain " << plain << " km/h, boosted " << boosted;
    // The speed is ignored here. What matters is that firing with nothing left keeps the count at
    // 0 and doesn't take it below.
    speedAfter(0, true, left);
    EXPECT_EQ(left, 0) << "no unit: no boost, nothing spent";
}

// N on a paused run spent a unit with nothing to show for it: paused, no key spends anything.
TEST(RunPowerUps, NWhilePausedSpendsNoNitrousAndPTogglesThePause) {
    testing::GameFixture g;
    g.profile.WriteInt("TrackMode", 1);
    g.profile.WriteInt("NitrousCount", 2);
    ASSERT_TRUE(g.engine.scenes().LoadScene(1));
    g.Frames(30);
    g.Press(Key::P);
    EXPECT_EQ(g.profile.ReadInt("Pause"), 1);
    // The same key spends a unit once the run has resumed, which shows that it was the pause, not
    // a dead key, that kept the count at 2.
    g.Press(Key::N);
    EXPECT_EQ(g.profile.ReadInt("NitrousCount"), 2);
    g.Press(Key::P);
    EXPECT_EQ(g.profile.ReadInt("Pause"), 0) << "P resumes as Escape does";
    g.Press(Key::N);
    EXPECT_EQ(g.profile.ReadInt("NitrousCount"), 1);
}

// A run kept alive into the next track (its manager's object moved to the persistent scene):
// each scene's nitrous, coins and gates act on their own run, never on the other scene's.
TEST(RunPowerUps, AKeptAliveRunAndTheNextTrackEachActOnTheirOwnRun) {
    TestEngine t;
    RegisterGameScenes(t.engine.scenes());
    t.profile.WriteInt("TrackMode", 1);
    t.profile.WriteInt("NitrousCount", 3);
    ASSERT_TRUE(t.engine.scenes().LoadScene(1));
    t.Frames(2);
    // Taken now because the static points at the newer run after the next load.
    PlayManager* first = PlayManager::man.get();
    // Moves the manager's object but not the car, so the first run lives on with an empty
    // playerObj.
    t.engine.scenes().DontDestroyOnLoad(first->gameObject());
    ASSERT_TRUE(t.engine.scenes().LoadScene(2));
    t.engine.input().drive.autopilot = true;
    t.Frames(2);
    PlayManager* second = PlayManager::man.get();
    ASSERT_NE(second, first);
    ASSERT_FALSE(first->playerObj) << "the first run's car went with its scene";
    // Remembered so that a gate passed in the second scene can be shown not to have changed it.
    const int firstHeading = first->trans;

    auto* firstNitrous = first->gameObject().Get<Nitrous>();
    firstNitrous->Fire();
    EXPECT_FALSE(firstNitrous->boosting()) << "the kept run has no car: the next track's is not its";
    EXPECT_EQ(t.profile.ReadInt("NitrousCount"), 3);

    // Stops at the first gate passed, or after 2400 frames. The assertion after the loop tells the
    // two apart, since the checks below mean nothing unless a gate was reached.
    for (int frame = 0; frame < 60 * 40 && second->gatesPassed() == 0; ++frame) t.Frames(1);
    ASSERT_GT(second->gatesPassed(), 0);
    EXPECT_GT(second->gameObject().Get<RunCoins>()->collected, 0);
    EXPECT_EQ(first->gameObject().Get<RunCoins>()->collected, 0) << "coins count into their own scene's run";
    EXPECT_EQ(first->trans, firstHeading) << "a gate sets its own scene's respawn heading";
}

// A coin in a scene without a run, beside a kept-alive run's car: nothing pulls or counts it.
TEST(RunPowerUps, ACoinInASceneWithoutARunStaysPutBesideAnotherScenesCar) {
    TestEngine t;
    GameObject* coin = nullptr;
    // The list order gives the scene numbers loaded below: 0 has the run, 1 has a coin and no run.
    t.engine.scenes().SetBuildList({{"Run",
                                     [](SceneBuilder& b) {
                                         auto& manager = b.scene().CreateObject("PlayManager").Add<PlayManager>();
                                         manager.gameObject().Add<RunCoins>();
                                         GameObject& car = b.scene().CreateObject("car");
                                         car.Add<BoxCollider>();
                                         manager.playerObj = car;
                                     }},
                                    {"NoRun", [&coin](SceneBuilder& b) {
                                         // coin is captured by reference because this builder runs
                                         // later, when scene 1 is loaded.
                                         coin = &b.scene().CreateObject("coin");
                                         coin->transform.localPosition = {1, 0.5f, 0};
                                         coin->Add<BoxCollider>().isTrigger = true;
                                         coin->Add<Coin>();
                                     }}});
    t.engine.scenes().LoadScene(0);
    Scene& run = *t.engine.scenes().active();
    GameObject& car = *run.Find("car");
    GameObject& manager = *run.Find("PlayManager");
    t.engine.scenes().DontDestroyOnLoad(manager);
    // Here the car is kept along with its manager, so the old run is complete and could wrongly
    // claim the coin.
    t.engine.scenes().DontDestroyOnLoad(car);
    t.engine.scenes().LoadScene(1);
    t.Frames(10);
    EXPECT_NEAR(coin->transform.position().x, 1, 1e-3) << "1 m from the kept run's car, well inside its pull";
    // Reports the contact by hand, so the check doesn't depend on the two colliders really
    // touching.
    coin->Get<Coin>()->OnTriggerEnter(*car.Get<BoxCollider>());
    // Gives a removal time to take effect, so that finding the coin afterwards means it was not
    // taken.
    t.Frames(1);
    EXPECT_EQ(manager.Get<RunCoins>()->collected, 0);
    EXPECT_NE(t.engine.scenes().active()->Find("coin"), nullptr) << "not taken";
}

// The two scripts check their own counts (expect); this runs them over one profile file.
TEST(PowerUpScripts, CoinsEarnedOnATrackBuyNitrousAndAMagnetTheNitrousFiresAndTheCountsSurviveARestart) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // profile.
    const auto dir = std::filesystem::temp_directory_path() / ("cs_power_ups_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string profile = (dir / "profile.db").string();
    std::string bought, restarted;
    // Order matters: both scripts open the same profile file, and the second checks the counts the
    // first left there. The captured output is printed if a script fails.
    ASSERT_EQ(testing::RunScriptFile(profile, "power_ups_buy.txt", bought), 0) << bought;
    ASSERT_EQ(testing::RunScriptFile(profile, "power_ups_restart.txt", restarted), 0) << restarted;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cs

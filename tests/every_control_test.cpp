// The controls a player once found dead, pressed with the mouse as the window presses them:
// each now does something, and each refusal is seen (the scene's notice) and heard. The
// window itself is scripts/window_check.sh's; tests/scripts/every_control.txt walks the same
// controls as a script.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "ads/option_rewards.h"
#include "cars/car_catalog.h"
#include "common/ui_kit.h"
#include "engine/ui.h"
#include "game_fixture.h"
#include "localization/texts.h"
#include "menu/game_version.h"
#include "race/controls.h"
#include "run_game.h"
#include "tuning/car_sheet.h"
#include "tuning/tuning_car.h"

namespace cs {
namespace {

using Game = testing::GameFixture;

// The cast is unchecked, so it holds only while the fixture's engine plays through a SilentAudio;
// lastClip then tells which sound a press left behind.
SilentAudio& Audio(Game& g) { return static_cast<SilentAudio&>(g.engine.audio()); }

// A missing object fails the test here, under its name, but does not stop it: the caller gets null
// and has to check before using the widget.
template <class Widget>
Widget* Find(Game& g, const std::string& name) {
    GameObject* o = g.engine.scenes().active()->Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->Get<Widget>() : nullptr;
}

std::string TextOf(Game& g, const std::string& name) {
    const Text* text = Find<Text>(g, name);
    return text ? text->text : "<no text>";
}

// With no panel to read it returns a default colour. An EXPECT_NE against the green would pass on
// that, so it is the failure recorded in Find that reports a missing object.
Color LookOf(Game& g, const std::string& name) {
    const Panel* look = Find<Panel>(g, name);
    return look ? look->color : Color{};
}

// False means either greyed or not there; for an object that is not there, Find has already failed
// the test.
bool Interactable(Game& g, const std::string& name) {
    const Button* button = Find<Button>(g, name);
    return button && button->interactable;
}

// A returning player's garage: the first start answered, `money` in hand, the first car owned.
void OpenGarage(Game& g, int money, int language = 1) {
    // Money and car go into the profile before the scene loads, so the garage starts up with them
    // instead of having to notice a later change.
    g.profile.WriteInt("TotalMoney", money);
    g.profile.WriteInt("car0_buy", 1);
    g.engine.scenes().LoadScene(0);
    g.Frames(2);
    g.PassFirstStart(language);
}

TEST(EveryControl, AnOpenerHandsOnOnlyWebAddresses) {
    StderrLog log(false);
    SystemUrlOpener opener(log);
    // None of these is a web address: an empty text, three other schemes and a bare path. Each
    // must be refused and must also leave its own line as the last one in the log.
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "ftp://example.org/"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(opener.Open(url));
        EXPECT_EQ(log.lines().back(), NotOpeningLine(url));
    }
}

// Before, a press offline did nothing and said nothing, and the button stayed green.
TEST(EveryControl, FreeMoneyOfflineSaysSoInThePlayersLanguageAndPaysNothing) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        Game g;
        OpenGarage(g, 2000, language);
        g.Click("free_money_btn");
        // The check's closed port answers at once; a minute of wall-clock time is only when to give up.
        const auto* rewards = g.engine.scenes().active()->FindObjectOfType<OptionRewards>();
        // This has to stop the test, because the loop below reads through the pointer.
        ASSERT_NE(rewards, nullptr);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (rewards->checking() && std::chrono::steady_clock::now() < until) {
            // The check takes real time while frames here run as fast as they can, so the loop
            // sleeps a little between them instead of spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            g.Frame();
        }
        EXPECT_FALSE(g.Shown("FreeGold")) << "no offer pays gold";
        EXPECT_NE(LookOf(g, "FreeMoney"), ui::palette::kGood);
        g.Click("FreeMoney");
        // Still the 2000 that OpenGarage put in: the press explains itself but pays nothing.
        EXPECT_EQ(g.profile.ReadInt("TotalMoney", 0), 2000);
        EXPECT_TRUE(g.Shown("notice_panel"));
        EXPECT_EQ(TextOf(g, "notice_txt"), texts::In("rewards.offline", language));
        EXPECT_EQ(Audio(g).lastClip, "error");
        // 160 frames outlast 2.5 s as long as a frame is longer than 1/64 s; at 60 frames a second
        // they make 2.67 s.
        g.Frames(160);  // a little over its 2.5 s
        EXPECT_FALSE(g.Shown("notice_panel"));
    }
}

// Before, a step bought at once with no question, and one the money could not pay was
// refused in silence, its button green.
TEST(EveryControl, AnUpgradeAsksFirstAndAStepThatCannotBeBoughtSaysWhy) {
    struct Case {
        const char* what;
        int money, level;
        const char* refusal;  // nullptr: asked
    };
    // The first step costs 2250, so 2249 is one short and 2250 pays exactly. The top-level case
    // has plenty of money, so that only the level can be the reason for its refusal.
    const Case cases[] = {{"money short", 2249, 0, "tuning.upgrade_money_short"},
                          {"the top level", 100000, 5, "tuning.upgrade_top"},
                          {"enough money", 2250, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        g.profile.WriteInt("Speed0", c.level);
        OpenGarage(g, c.money);
        g.Click("customize_btn");
        g.Click("upgrade_btn");
        g.Click("ShowModification_1");
        // Both sides are yes or no: the button is green exactly when a press would lead to the
        // question, and the check after the press holds the window to the same rule.
        EXPECT_EQ(LookOf(g, "SpeedUpgrade") == ui::palette::kGood, c.refusal == nullptr);
        g.Click("SpeedUpgrade");
        EXPECT_EQ(g.Shown("upgradeWindow"), c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(TextOf(g, "notice_txt"), texts::In(c.refusal, 1));
            EXPECT_EQ(g.profile.ReadInt("Speed0", 0), c.level);
            // A refused step opens no window, so the rest of the body is for the case that can
            // buy.
            continue;
        }
        // The offer names the level being bought, not the present one, which is 0 here.
        EXPECT_EQ(TextOf(g, "upgradeOfferStep"), "Top speed: level 1");
        EXPECT_EQ(TextOf(g, "upgradeOfferPrice"), "2250 $");
        // Declining is tried both ways, by the window's button and by Escape. The window is opened
        // afresh each time, and the level is read after both.
        g.Click("CloseUpgrade");
        g.Click("SpeedUpgrade");
        g.Press(Key::Escape);
        EXPECT_FALSE(g.Shown("upgradeWindow"));
        EXPECT_EQ(g.profile.ReadInt("Speed0", 0), 0) << "No and Escape buy nothing";
        g.Click("SpeedUpgrade");
        g.Click("BuyUpgrade");
        EXPECT_EQ(g.profile.ReadInt("Speed0", 0), 1);
        // 2250 in hand less the price of 2250 leaves nothing, which is why the button must lose
        // its green below.
        EXPECT_EQ(g.profile.ReadInt("TotalMoney", 0), 0);
        EXPECT_EQ(Audio(g).lastClip, "box");
        EXPECT_NE(LookOf(g, "SpeedUpgrade"), ui::palette::kGood) << "the next step is out of reach now";
    }
}

// Before, the three claims were bright green at "0 / 3 000" and a press did nothing.
TEST(EveryControl, AClaimStaysGreyedAndDeafUntilItsRungIsReady) {
    Game g;
    OpenGarage(g, 0);
    g.Click("achievements_btn");
    for (const char* claim : {"GetDriftPointReward", "GetDistanceReward", "GetUpgradeCarReward"}) {
        SCOPED_TRACE(claim);
        EXPECT_FALSE(Interactable(g, claim));
        EXPECT_NE(LookOf(g, claim), ui::palette::kGood);
    }
    // The greyed button is pressed as well as looked at, since a grey look alone would not prove
    // that it ignores the press.
    g.Click("GetDriftPointReward");
    EXPECT_FALSE(g.Shown("reward_panel"));
    // The points are written straight into the profile while the screen is open, so the claim has
    // to wake up within the next frame without the screen being reopened.
    g.profile.WriteInt("drift_points", 3000);
    g.Frame();
    EXPECT_TRUE(Interactable(g, "GetDriftPointReward"));
    EXPECT_EQ(LookOf(g, "GetDriftPointReward"), ui::palette::kGood);
    // Only the drift points rose, so the other claims must not wake with them.
    EXPECT_FALSE(Interactable(g, "GetDistanceReward"));
    g.Click("GetDriftPointReward");
    EXPECT_TRUE(g.Shown("reward_panel"));
    EXPECT_EQ(g.profile.ReadInt("achieve_driftpoint", 0), 1);
}

// Before, OK did nothing and BACK always landed on the quick race's menu, also when the
// garage had opened the store.
TEST(EveryControl, ThePowerUpStoreGoesBackWhereItWasOpenedFrom) {
    const Vec2 kOk{935, 495}, kBack{340, 495};  // where the 3D buttons are drawn at 1280x720
    struct Case {
        const char* what;
        const char* scene;
        Vec2 at;  // {} : the overlay's Back
    };
    const Case cases[] = {{"OK, from the garage", "PowerUpStore", kOk},
                          {"BACK, from the garage", "PowerUpStore", kBack},
                          {"the overlay's Back, from the garage", "PowerUpStore", {}},
                          {"OK, from the quick race", "QuickRace", kOk},
                          {"BACK, from the quick race", "QuickRace", kBack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        g.profile.WriteInt("language", 1);
        g.engine.scenes().LoadScene(c.scene);
        g.Frames(2);
        // The names are plain character pointers; making a std::string compares their text, not
        // their addresses.
        const bool fromGarage = std::string(c.scene) == "PowerUpStore";
        if (!fromGarage) g.Click("StoreButton");
        ASSERT_TRUE(g.Shown("Storemenu"));
        // Counted before the press, so that WaitForLoad can tell the load the press causes from
        // those already done.
        const int loads = g.engine.scenes().loadsCompleted();
        // An x of 0 marks the case without a screen position; both real buttons lie well to the
        // right of it.
        if (c.at.x > 0) g.ClickAt(c.at);
        else g.Click("store_panel_bar/BackButton");
        // The way back differs in kind: to the garage it is a scene load, to the quick race only a
        // change of panels within the scene already loaded.
        if (fromGarage) {
            ASSERT_TRUE(g.WaitForLoad(loads));
            EXPECT_EQ(g.engine.scenes().activeBuildIndex(), 0);
        } else {
            EXPECT_FALSE(g.Shown("Storemenu"));
            EXPECT_TRUE(g.Shown("panel_menu"));
        }
    }
}

TEST(EveryControl, APowerUpRefusedSaysWhy) {
    struct Case {
        const char* what;
        int coins, nitrous;
        const char* refusal;
    };
    // Each case leaves one reason to refuse: 199 coins with no nitrous in stock, then 100000 coins
    // with the stock at 100.
    for (const Case& c : {Case{"coins short", 199, 0, "quick_race.coins_short"},
                          Case{"the most there is", 100000, 100, "quick_race.power_up_full"}}) {
        SCOPED_TRACE(c.what);
        Game g;
        g.profile.WriteInt("language", 1);
        g.profile.WriteInt("TotalCoins", c.coins);
        g.profile.WriteInt("NitrousCount", c.nitrous);
        g.engine.scenes().LoadScene("PowerUpStore");
        g.Frames(2);
        g.ClickAt({375, 355});  // N2O
        EXPECT_EQ(g.profile.ReadInt("NitrousCount", 0), c.nitrous);
        EXPECT_EQ(TextOf(g, "notice_txt"), texts::In(c.refusal, 1));
    }
}

// Before, the panel showed three figures and "+" buttons that only counted on screen.
TEST(EveryControl, TheFiguresPanelShowsTheUpgradedCarBesideTheFactorys) {
    Game g;
    g.profile.WriteInt("Speed0", 3);
    g.profile.WriteInt("EngineTorque0", 5);
    OpenGarage(g, 0);
    g.Click("customize_btn");
    g.Click("tuning_btn");
    g.Click("details_btn");
    g.Frame();
    const CarDefinition& car = CarCatalog(0);
    // The expected texts come from the game's own sheet functions, so the test checks that the
    // factory column shows the factory's figures and does not fix their values.
    const std::vector<std::string> factory = TuningCar::Texts(SheetOf(car, FactoryFigures(car)));
    for (size_t row = 0; row < factory.size(); ++row)
        EXPECT_EQ(TextOf(g, "stock_tex_" + std::to_string(row)), factory[row]) << row;
    // std::stof reads the leading number and ignores what follows it, such as a unit. A text that
    // does not start with a number makes it throw, which fails the test.
    const auto figure = [&](const std::string& name) { return std::stof(TextOf(g, name)); };
    EXPECT_GT(figure("speed_tex"), figure("stock_tex_0"));
    EXPECT_LT(figure("sprint_tex"), figure("stock_tex_1")) << "more torque, a quicker sprint";
    EXPECT_GT(figure("power_tex"), figure("stock_tex_2"));
    EXPECT_EQ(TextOf(g, "grip_tex"), TextOf(g, "stock_tex_6")) << "no upgrade changes the grip";
    EXPECT_EQ(g.engine.scenes().active()->Find("AddSpeed"), nullptr) << "the counting buttons are gone";
}

TEST(EveryControl, MoreShowsTheCreditsWithTheBuildsVersion) {
    Game g;
    g.profile.WriteInt("language", 1);
    g.engine.scenes().LoadScene("QuickRace");
    g.Frames(2);
    g.Click("MoreButton");
    ASSERT_TRUE(g.Shown("Updgrade_panel"));
    EXPECT_EQ(TextOf(g, "account_text"), std::string("Version ") + GameVersion());
    // The check above would pass with any version text, as both sides take it from GameVersion;
    // this one rules out the fallback.
    EXPECT_NE(std::string(GameVersion()), "unknown") << "the build names it";
    EXPECT_EQ(TextOf(g, "credits_libraries_0"), "SDL 2");
    EXPECT_EQ(TextOf(g, "credits_fonts_0"), "DejaVu Sans, DejaVu Sans Bold");
}

TEST(EveryControl, TiltTurnsTheWheelWithTheDeviceHeldEitherWayRound) {
    const float g = 9.81f, roll = 20 * kPi / 180;
    struct Case {
        const char* what;
        Vec3 reading;
        float steer;
    };
    // The expected value is the roll in degrees over the full-tilt angle. Rolled 20 degrees
    // clockwise the reading is about (9.22, 3.36, 0); held the other way round both signs flip and
    // the steer stays the same. A quarter turn is held at 1, and lying flat, with nothing in x and
    // y, must give 0.
    const Case cases[] = {
        {"level, top to the left", {g, 0, 0}, 0},
        {"rolled clockwise", {g * std::cos(roll), g * std::sin(roll), 0}, 20 / controls::kFullTiltDeg},
        {"rolled anticlockwise", {g * std::cos(roll), -g * std::sin(roll), 0}, -20 / controls::kFullTiltDeg},
        {"clockwise, top to the right", {-g * std::cos(roll), -g * std::sin(roll), 0}, 20 / controls::kFullTiltDeg},
        {"past the full turn", {0, g, 0}, 1},
        {"flat on a table", {0, 0, g}, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(TiltSteer(c.reading), c.steer, 1e-4f) << c.what;
}

// Before, the panel marked no scheme until one was pressed, and offered no tilt.
TEST(EveryControl, TheSteeringPanelMarksTheSchemeInUseAndOffersTheTiltOnlyWithAnAccelerometer) {
    for (bool accelerometer : {false, true}) {
        SCOPED_TRACE(accelerometer);
        Game g;
        // Set before the track starts, so the accelerometer is there by the time the panel decides
        // whether to offer the tilt.
        if (accelerometer) g.engine.input().accelerometer = Vec3{9.81f, 0, 0};
        g.StartTrack(1);
        g.Press(Key::P);
        g.Click("OptionsPanel");
        EXPECT_TRUE(g.Shown("arrow_on"));
        EXPECT_FALSE(g.Shown("steer_on"));
        EXPECT_EQ(g.Shown("tilt_scheme"), accelerometer);
        if (!accelerometer) continue;
        g.Click("tilt_scheme");
        EXPECT_TRUE(g.Shown("tilt_on"));
        EXPECT_FALSE(g.Shown("arrow_on"));
        EXPECT_EQ(g.profile.ReadString("Control"), "tilt");
        // The controls on screen change with the scheme at once, while the panel is still in use:
        // the wheel replaces the arrows, and pressing the arrows' button below swaps them back.
        EXPECT_TRUE(g.Shown("steering"));
        EXPECT_FALSE(g.Shown("left"));
        const float roll = 20 * kPi / 180;
        // The same 20 degree clockwise roll as in the table of readings, this time followed
        // through to the wheel drawn on screen.
        g.engine.input().accelerometer = Vec3{9.81f * std::cos(roll), 9.81f * std::sin(roll), 0};
        g.Frame();
        const Slider* wheel = Find<Slider>(g, "steering");
        ASSERT_NE(wheel, nullptr);
        EXPECT_NEAR(wheel->value, 20 / controls::kFullTiltDeg, 1e-3f);
        g.Click("Arrow_btn");
        EXPECT_TRUE(g.Shown("left"));
        EXPECT_FALSE(g.Shown("steering"));
    }
}

TEST(EveryControl, QuitInTheGaragesSettingsEndsTheGame) {
    Game g;
    OpenGarage(g, 0);
    g.Click("setting_btn");
    // Shows that opening the settings does not ask to quit by itself, so the request below can
    // only come from the button.
    EXPECT_FALSE(g.engine.quitRequested());
    g.Click("QuitGame");
    EXPECT_TRUE(g.engine.quitRequested());
}

TEST(EveryControl, TheScriptedWalkFindsEachControlAnswering) {
    // The process id in the name keeps test processes running side by side from sharing one
    // profile.
    const auto dir = std::filesystem::temp_directory_path() / ("cs_every_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string output;
    // An EXPECT, not an ASSERT, so that the directory is removed below also when the walk fails.
    EXPECT_EQ(testing::RunScriptFile((dir / "profile.db").string(), "every_control.txt", output), 0) << output;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cs

// The quick race's screens: the car screen's fixed prices and the ownership it shares with the
// garage, the track screen's shifted keys and the scene it loads, the level screen's table,
// the alternate menu's sound and quality, and the whole path played with the mouse.
#include <gtest/gtest.h>

#include "core/quality.h"
#include "engine/game_object.h"
#include "game_fixture.h"
#include "localization/quality_names.h"
#include "menu/car_select.h"
#include "menu/level_selection.h"
#include "menu/menu.h"
#include "menu/menu_script.h"
#include "menu/track_select.h"
#include "race/play_manager.h"

namespace cs {
namespace {

using testing::GameFixture;

// Each test gets its own fixture, so the profile and the engine inside g start fresh. Tests write
// the profile first and call Open afterwards, because the screens take their starting state from
// what is stored.
struct QuickRace : ::testing::Test {
    GameFixture g;
    // Loads the scene and runs two frames before anything is inspected. The ASSERT leaves only
    // this helper when it fails, not the calling test. Fetch components again with Get after a
    // further Open, as the tests below do.
    void Open() {
        ASSERT_TRUE(g.engine.scenes().LoadScene("QuickRace"));
        g.Frames(2);
    }
    template <class T>
    T& Get() {
        // The result is dereferenced unchecked, so the active scene must hold a T: call Open
        // first, and again once a level has been loaded.
        return *g.engine.scenes().active()->FindObjectOfType<T>();
    }
    int Key(const std::string& key) { return g.profile.ReadInt(key); }
    // CarSelect stepped to `car` from car 0.
    CarSelect& CarScreenAt(int car) {
        // The steps count from the car on show, so the index is right only on a freshly opened
        // screen.
        CarSelect& c = Get<CarSelect>();
        for (int i = 0; i < car; ++i) c.NextCar();
        return c;
    }
};

TEST_F(QuickRace, ACarBoughtInTheGarageIsSelectHereAndOneBoughtHereIsOwnedInTheGarage) {
    g.profile.WriteInt("car2_buy", 1);
    g.profile.WriteInt("TotalMoney", 8000);
    Open();
    CarSelect& c = CarScreenAt(2);
    EXPECT_EQ(c.price_text->text, "Select");
    EXPECT_TRUE(c.playButton->activeSelf());
    EXPECT_FALSE(c.buyButton->activeSelf());

    c.PrevCar();  // car 1: 8000, exactly the balance
    EXPECT_EQ(c.price_text->text, "8,000 $");
    c.BuyButton();
    EXPECT_TRUE(c.buy_panel->activeSelf());
    c.BuyCar();
    EXPECT_EQ(Key("car1_buy"), 1);
    EXPECT_EQ(Key("TotalMoney"), 0);
    EXPECT_EQ(c.price_text->text, "Select");

    // The garage becomes the active scene, so its MenuScript is looked up there and the car
    // screen's reference is not used again.
    g.OpenGarage();
    MenuScript& garage = *g.engine.scenes().active()->FindObjectOfType<MenuScript>();
    garage.NextCar();  // car 1 on the carousel
    EXPECT_TRUE(garage.next_mode_btn->activeInHierarchy()) << "owned in the garage: it goes on to the modes";
}

TEST_F(QuickRace, AShortBalanceWarnsInsteadOfOpeningAConfirmationAndGoldOrMoneyPaysCarFive) {
    // One below car 1's price of 8000.
    g.profile.WriteInt("TotalMoney", 7999);
    Open();
    CarSelect& c = CarScreenAt(1);
    c.BuyButton();
    EXPECT_TRUE(c.panel_notmoney->activeSelf());
    EXPECT_FALSE(c.buy_panel->activeSelf()) << "no confirmation that would only refuse";
    // BuyCar is called without the confirmation on show, so the refusal has to come from the
    // purchase itself and not only from BuyButton.
    c.BuyCar();
    // Contains is asked instead of Key, to show that a refused purchase writes no ownership key at
    // all.
    EXPECT_FALSE(g.profile.Contains("car1_buy"));
    EXPECT_EQ(Key("TotalMoney"), 7999);

    struct Case {
        // Car 5 costs 500 gold or 27000 money. With 500 gold the gold pays and the 1000 money
        // stays; at 499 gold the money pays, 27000 to 0, and the gold stays; one short in both
        // changes nothing.
        int gold, money, goldAfter, moneyAfter, owned;
    } cases[] = {{500, 1000, 0, 1000, 1}, {499, 27000, 499, 0, 1}, {499, 26999, 499, 26999, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE("gold " + std::to_string(k.gold) + " money " + std::to_string(k.money));
        g.profile.WriteInt("TotalGold", k.gold);
        g.profile.WriteInt("TotalMoney", k.money);
        // The round before may have bought the car, and an owned car is not charged, so ownership
        // is cleared each time.
        g.profile.WriteInt("car5_buy", 0);
        Open();
        CarSelect& five = CarScreenAt(5);
        five.BuyCar();
        EXPECT_EQ(Key("TotalGold"), k.goldAfter);
        EXPECT_EQ(Key("TotalMoney"), k.moneyAfter);
        EXPECT_EQ(Key("car5_buy"), k.owned);
    }
}

// Through the one shop: the exact price buys, one short buys nothing, an owned car or track is
// not charged again.
TEST_F(QuickRace, ExactBalanceBuysOneShortDoesNotAndAnOwnedOneIsNotChargedAgain) {
    struct Case {
        int balance;
        // bought means that this call makes the purchase, not that the car ends up owned. The
        // expected key is therefore owned || bought, while the balance drops only for bought.
        bool owned, bought;
    };
    for (const Case& c : {Case{8000, false, true}, Case{7999, false, false}, Case{8000, true, false}}) {
        g.profile.WriteInt("TotalMoney", c.balance);
        g.profile.WriteInt("car1_buy", c.owned ? 1 : 0);
        Open();
        CarScreenAt(1).BuyCar();
        EXPECT_EQ(Key("TotalMoney"), c.bought ? 0 : c.balance) << c.balance << (c.owned ? " owned" : "");
        EXPECT_EQ(Key("car1_buy"), c.owned || c.bought ? 1 : 0);
    }
    for (const Case& c : {Case{5000, false, true}, Case{4999, false, false}, Case{5000, true, false}}) {
        g.profile.WriteInt("TotalMoney", c.balance);
        // Track keys run one ahead of this screen's index: one NextTrack from track 0 shows index
        // 1, which is stored as track2_buy.
        g.profile.WriteInt("track2_buy", c.owned ? 1 : 0);
        Open();
        TrackSelect& t = Get<TrackSelect>();
        t.NextTrack();
        t.Buy_Track();
        EXPECT_EQ(Key("TotalMoney"), c.bought ? 0 : c.balance) << c.balance << (c.owned ? " owned" : "");
        EXPECT_EQ(Key("track2_buy"), c.owned || c.bought ? 1 : 0);
    }
}

TEST_F(QuickRace, CarZeroIsAlwaysDrivenHereAndNeverSold) {
    // An explicit 0 is stored, so the play button cannot be explained by a stored purchase.
    g.profile.WriteInt("car0_buy", 0);
    Open();
    CarSelect& c = Get<CarSelect>();
    g.Frames(1);
    EXPECT_TRUE(c.playButton->activeSelf());
    EXPECT_FALSE(c.buyButton->activeSelf());
}

TEST_F(QuickRace, TrackZeroCostsNothingOwnsTrackOneOfTheGarageAndPlayLoadsThatTrackInTheModeChosen) {
    // 300 would reveal any charge for the free track, and is still short of the next track's 5000.
    g.profile.WriteInt("TotalMoney", 300);
    Open();
    TrackSelect& t = Get<TrackSelect>();
    // The mode is chosen before the track and must survive the stepping and buying below until
    // Play; the last check reads it back from the loaded race.
    t.SelectMode(3);
    EXPECT_EQ(t.price_track_text->text, "0 $");
    t.BuyButton();
    t.Buy_Track();
    EXPECT_EQ(Key("track1_buy"), 1);
    EXPECT_EQ(Key("TotalMoney"), 300);
    EXPECT_EQ(t.price_track_text->text, "Select");

    t.NextTrack();  // 5000 against 300: a warning, no purchase
    t.BuyButton();
    EXPECT_TRUE(t.panel_notmoney->activeSelf());
    EXPECT_FALSE(t.buy_panel->activeSelf());
    t.Play();
    // The quick race scene itself reports -1, so an unchanged -1 means that Play left it active.
    EXPECT_EQ(g.engine.scenes().activeBuildIndex(), -1) << "an unowned track loads nothing";

    t.PrevTrack();
    t.Play();
    EXPECT_EQ(g.engine.scenes().activeBuildIndex(), 2) << "garage track 1 is build index 2";
    // PlayManager::man is a static pointer read without a check, so the loaded scene gets its
    // frames first.
    g.Frames(2);
    EXPECT_EQ(PlayManager::man->mode, 3);
}

TEST_F(QuickRace, TheLevelTableLoadsEachOfTheNineScenesByNameAndNothingOutsideIt) {
    for (int level = 1; level <= 3; ++level) {
        for (int mode = 1; mode <= 3; ++mode) {
            // The previous round left a level active, so the quick race is loaded again before its
            // levelSelection is looked up.
            Open();
            levelSelection& l = Get<levelSelection>();
            l.LevelSelect(level);
            EXPECT_TRUE(l.game_mode->activeSelf());
            l.GameModeSelect(mode);
            const std::string name = levelSelection::SceneName(level, mode);
            EXPECT_EQ(g.engine.scenes().active()->name(), name);
            g.Frames(2);
            EXPECT_EQ(PlayManager::man->mode, mode) << name << " runs its own mode";
        }
    }
    // The loop takes its expected name from SceneName itself, so two names are spelled out here to
    // pin the argument order: place first, then mode.
    EXPECT_EQ(levelSelection::SceneName(1, 3), "Level_City_FreeMode");
    EXPECT_EQ(levelSelection::SceneName(3, 1), "Level_Forest_OneSide");

    Open();
    levelSelection& l = Get<levelSelection>();
    // Mode 1 is valid, so the place alone must stop the load.
    l.LevelSelect(-2);
    l.GameModeSelect(1);
    EXPECT_EQ(g.engine.scenes().active()->name(), "QuickRace") << "-2 loads nothing";
    EXPECT_FALSE(l.LoadingSpin->activeInHierarchy()) << "and shows no spinner that never ends";
}

TEST_F(QuickRace, SoundOffIsKeptAcrossARestartAndTheQualityStepperStopsAtTheTop) {
    g.profile.WriteInt("language", 1);
    g.engine.quality().SetQualityLevel(3);
    Open();
    EXPECT_EQ(g.engine.quality().GetQualityLevel(), 3) << "no stored level yet: the garage's stays";
    Menu& m = Get<Menu>();
    m.audioToggle->SetIsOn(false);
    m.UpdateAudio();
    EXPECT_EQ(g.profile.ReadString("Audio"), "OFF");
    EXPECT_TRUE(g.engine.audio().paused());
    // Unpaused by hand, so a pause seen after the next Open can only come from the stored OFF.
    g.engine.audio().SetPaused(false);
    Open();
    EXPECT_FALSE(Get<Menu>().audioToggle->isOn);
    EXPECT_TRUE(g.engine.audio().paused()) << "the next start is silent";

    Menu& again = Get<Menu>();
    const int top = g.engine.quality().levelCount() - 1;
    // Even from level 0 this is two presses more than needed, so the stepper must stop at the top
    // and not wrap or run past it.
    for (int i = 0; i < top + 2; ++i) again.QualityUp();
    EXPECT_EQ(g.engine.quality().GetQualityLevel(), top);
    EXPECT_EQ(Key("QualitySettings"), top) << "the garage's stored level, one value for both screens";
    // Column 1 matches the language stored at the start of the test.
    EXPECT_EQ(again.qualityText->text, "Quality: " + QualityNames()[static_cast<size_t>(top)][1]);  // one name table
    again.QualityDown();
    Open();
    EXPECT_EQ(g.engine.quality().GetQualityLevel(), top - 1) << "the stored level is applied at the next start";
}

TEST_F(QuickRace, EscapeClosesTheWarningFirstThenGoesBackOneScreenAtATime) {
    g.profile.WriteInt("TotalMoney", 0);
    Open();
    Get<Menu>().PlayButton();
    CarSelect& c = CarScreenAt(1);
    c.BuyButton();
    ASSERT_TRUE(g.Shown("panel_notmoney"));
    g.Press(Key::Escape);
    EXPECT_FALSE(g.Shown("panel_notmoney"));
    EXPECT_TRUE(g.Shown("car_panel_select"));
    // The levels open over the car screen, which lies over the main menu, so two Escapes are
    // needed to reach panel_menu.
    Get<levelSelection>().OpenLevels();
    g.Press(Key::Escape);
    EXPECT_TRUE(g.Shown("car_panel_select"));
    g.Press(Key::Escape);
    EXPECT_TRUE(g.Shown("panel_menu"));
    Get<Menu>().StoreButton();
    g.Press(Key::Escape);
    EXPECT_FALSE(g.Shown("Storemenu"));
    EXPECT_TRUE(g.Shown("panel_menu"));
}

// Every screen of the quick race is on one stack: Escape goes back through it one screen at
// a time, from a track's purchase to the main menu, and from the options and the account.
TEST_F(QuickRace, EscapeWalksBackDownTheStackFromATracksPurchaseToTheMainMenu) {
    Open();
    // Names are case-sensitive: PlayButton is the main menu's, playButton the car screen's. The
    // clicks go through the cars, the modes and the tracks to the purchase panel, and the Escapes
    // below meet the same screens in reverse.
    for (const char* button : {"PlayButton", "playButton", "SelectMode_1", "buy_button"}) g.Click(button);
    ASSERT_TRUE(g.Shown("track_buy/buy_panel"));
    for (const char* back : {"TrackPanel", "Track_mode", "car_panel_select", "panel_menu"}) {
        g.Press(Key::Escape);
        EXPECT_TRUE(g.Shown(back)) << back;
    }
    EXPECT_FALSE(g.Shown("car_panel_select"));
    EXPECT_TRUE(g.Shown("background")) << "the main menu over its background again";
    for (const char* opens : {"Options", "MoreButton"}) {
        g.Click(opens);
        // The menu must be hidden first, or finding it shown after Escape would prove nothing.
        ASSERT_FALSE(g.Shown("panel_menu")) << opens;
        g.Press(Key::Escape);
        EXPECT_TRUE(g.Shown("panel_menu")) << opens;
    }
    g.Press(Key::Escape);
    EXPECT_TRUE(g.Shown("panel_menu")) << "the main menu is the bottom of the stack";
}

// With the mouse, as a player: the garage's button into the quick race, the store and back,
// the car screen, the levels, a place and a mode.
TEST_F(QuickRace, APlayerReachesTheStoreAndANamedLevelWithTheMouse) {
    g.OpenGarage();
    g.Click("OpenQuickRace");
    g.Frames(1);
    ASSERT_EQ(g.engine.scenes().active()->name(), "QuickRace");
    g.Click("StoreButton");
    EXPECT_TRUE(g.Shown("Storemenu"));
    g.Click("Storemenu/store_panel_bar/BackButton");
    EXPECT_TRUE(g.Shown("panel_menu"));
    g.Click("PlayButton");
    g.Click("OpenLevels");
    // Place 2 and mode 2 give Level_Desert_TimeMode, the same numbering that LevelSelect and
    // GameModeSelect take.
    g.Click("LevelSelect_2");
    g.Click("GameModeSelect_2");
    g.Frames(1);
    EXPECT_EQ(g.engine.scenes().active()->name(), "Level_Desert_TimeMode");
}

}  // namespace
}  // namespace cs

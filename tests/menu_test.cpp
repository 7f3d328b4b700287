// The menu scene as a player meets it: the garage carousel and car purchase, the mode and
// track screens, the loading bar, the settings, the languages and the first start.
#include <gtest/gtest.h>

#include <sstream>

#include "app/script_driver.h"
#include "core/number_format.h"
#include "garage/game_scenes.h"
#include "garage/localized_ui.h"
#include "localization/language_script.h"
#include "localization/localized_text.h"
#include "menu/menu_script.h"
#include "progression/quest_manager.h"
#include "race/play_manager.h"
#include "test_support.h"
#include "vehicle/vehicle_controller.h"

namespace cs {
namespace {

using testing::TestEngine;

// The real menu scene over a fresh in-memory profile.
struct Menu : ::testing::Test {
    TestEngine t;
    void SetUp() override {
        RegisterGameScenes(t.engine.scenes());
        Open();
    }
    // Loads the menu again over the same profile, which is how the tests imitate a restart: stored
    // keys survive, while objects and references taken from the earlier scene must not be used
    // afterwards. The one frame lets the new scene settle before it is read.
    void Open() {
        ASSERT_TRUE(t.engine.scenes().LoadScene(0));
        t.Frames(1);
    }
    // Looked up on each call, because Open and a track load replace the active scene.
    Scene& scene() { return *t.engine.scenes().active(); }
    MenuScript& menu() { return *scene().FindObjectOfType<MenuScript>(); }
    GameObject& object(const std::string& name) {
        GameObject* o = scene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    // The button is pressed in code, not through a pointer, so visibility is checked first;
    // otherwise a test could press what a player cannot reach. A failed ASSERT leaves this helper
    // only, and the calling test goes on.
    void click(const std::string& name) {
        ASSERT_TRUE(shown(name)) << name << " is hidden";
        object(name).Get<Button>()->Press();
    }
    std::string text(const std::string& name) { return object(name).Get<Text>()->text; }
    float bar(const std::string& name) { return object(name).Get<Slider>()->value; }
    // Reads the balance from the profile, so it checks what was saved and not what a label shows.
    int money() { return t.profile.ReadInt("TotalMoney"); }
    // Skips cars already marked as destroyed, since the search may still return the one just
    // swapped out.
    int displayedCars() {
        int cars = 0;
        for (auto* c : scene().FindObjectsOfType<VehicleController>())
            if (!c->gameObject().destroyed()) ++cars;
        return cars;
    }
    // The way forward shows only for an owned car, so car 0 is marked as bought and the menu
    // reopened. A mode must then be picked before the button to the tracks appears. Keys a test
    // wrote earlier are kept.
    void ToTrackScreen() {
        t.profile.WriteInt("car0_buy", 1);
        Open();
        click("next_mode_btn");
        click("SelectMode_1");
        click("next_track_btn");
    }
};

// The stored key and the static index hold different values, 4 and 5, so opening on 0 shows that
// neither is used. The static index outlives the scene, so the menu has to reset it itself.
TEST_F(Menu, GarageOpensOnCarZeroWhateverSetCarHolds) {
    t.profile.WriteInt("SetCar", 4);
    MenuScript::CarIndex = 5;
    Open();
    EXPECT_EQ(MenuScript::CarIndex, 0);
    EXPECT_EQ(MenuScript::TrackIndex, 0);
    // 6,000 is the starting balance of a fresh profile, twice the price of the first car.
    EXPECT_EQ(money(), 6000);
    EXPECT_EQ(text("price_car_text"), "3,000 $");
    EXPECT_TRUE(shown("unlock_car_btn"));
    EXPECT_TRUE(shown("Cost"));
    EXPECT_FALSE(shown("next_mode_btn"));
    EXPECT_FALSE(shown("customize_btn"));
}

// Seven cars, numbered 0 to 6. The cases cover the wrap at both ends and a plain step each way.
TEST_F(Menu, CarouselWrapsBothWaysWritesSetCarAndKeepsOneCarOnDisplay) {
    struct Case {
        const char* arrow;
        int from, to;
    };
    // Each case starts where the one before ended, moving on with next_car if needed. Only the
    // third needs it: the second ends on 0, so two presses bring it to 2.
    for (const Case& c :
         {Case{"prev_car", 0, 6}, Case{"next_car", 6, 0}, Case{"next_car", 2, 3}, Case{"prev_car", 3, 2}}) {
        while (MenuScript::CarIndex != c.from) click("next_car");
        t.Frames(1);
        click(c.arrow);
        // The frame lets the replaced car go before the cars on display are counted.
        t.Frames(1);
        EXPECT_EQ(MenuScript::CarIndex, c.to) << c.arrow << " from " << c.from;
        // The default of -1 makes a missing key fail even where car 0 is expected.
        EXPECT_EQ(t.profile.ReadInt("SetCar", -1), c.to);
        EXPECT_EQ(displayedCars(), 1);
    }
}

TEST_F(Menu, StatBarsFollowTheCarOnDisplayAndItsUpgrades) {
    EXPECT_FLOAT_EQ(bar("VehicleSpeed"), 165);
    EXPECT_FLOAT_EQ(bar("VehiclePower"), 136);
    EXPECT_FLOAT_EQ(bar("VehicleWeight"), 1050);
    click("next_car");
    t.Frames(2);
    // Read two frames after the step, so it is the second car's own torque and a fair base for the
    // upgrade below.
    const float stockTorque = bar("VehicleEngineTorque");
    EXPECT_FLOAT_EQ(bar("VehicleSpeed"), 180);
    EXPECT_FLOAT_EQ(bar("VehiclePower"), 176);
    // The key ends in the car's index, so this upgrades car 1, the one on show. It is written
    // straight to the profile, with no call to the menu, so the display has to notice it by
    // itself.
    t.profile.WriteInt("EngineTorque1", 3);
    t.Frames(2);  // the car's loader applies the level, the bars read it the frame after
    EXPECT_GT(bar("VehicleEngineTorque"), stockTorque);
    // The car on show never runs its engine.
    EXPECT_FALSE(menu().playerObj->Get<VehicleController>()->engineRunning);
}

TEST_F(Menu, BuyingACarAtTheExactPriceAndOneBelow) {
    struct Case {
        int balance;
        bool bought;
    };
    for (const Case& c : {Case{3000, true}, Case{2999, false}}) {
        // Both cases share one profile, so the purchase of the first must be wiped. The balance is
        // written before the menu opens, which keeps the starting 6,000 from being granted.
        t.profile.EraseAll();
        t.profile.WriteInt("TotalMoney", c.balance);
        Open();
        click("unlock_car_btn");
        EXPECT_EQ(text("car_price"), text("price_car_text"));
        // The carousel is hidden while the confirmation is open, so the car cannot change between
        // the question and the purchase.
        EXPECT_FALSE(shown("prev_car"));
        click("BuyCar");
        // A balance equal to the price is enough: 3000 - 3000 leaves 0. One dollar less leaves
        // 2999 untouched.
        EXPECT_EQ(money(), c.bought ? 0 : c.balance);
        EXPECT_EQ(t.profile.ReadInt("car0_buy"), c.bought ? 1 : 0);
        EXPECT_EQ(shown("panel_not_money"), !c.bought);
        EXPECT_EQ(shown("buy_car_panel"), !c.bought) << "the confirmation stays open behind the warning";
        EXPECT_EQ(shown("next_mode_btn"), c.bought);
        EXPECT_EQ(shown("customize_btn"), c.bought);
        EXPECT_EQ(shown("Cost"), !c.bought);
        EXPECT_EQ(shown("prev_car"), c.bought);
    }
}

// Through the one shop: an owned car is not sold again, and nothing is sold once a track's
// load has started.
TEST_F(Menu, AnOwnedCarIsNotChargedAndNothingSellsDuringALoad) {
    t.profile.WriteInt("car0_buy", 1);
    t.profile.WriteInt("TotalMoney", 9000);
    Open();
    // Called directly, because an owned car has no unlock button to press.
    menu().BuyCar();
    EXPECT_EQ(money(), 9000);
    t.profile.WriteInt("track0_buy", 1);
    ToTrackScreen();
    menu().PlayGame();
    ASSERT_EQ(menu().screen(), MenuScript::Screen::Loading);
    // Track 0 is owned already, which alone would explain a refusal, so the index moves to a track
    // that is not.
    MenuScript::TrackIndex = 1;
    menu().Buy_Track();
    EXPECT_EQ(money(), 9000);
    EXPECT_FALSE(t.profile.Contains("track1_buy"));
    // The index is static and outlives this test, so it is put back.
    MenuScript::TrackIndex = 0;
}

TEST_F(Menu, APurchaseWithNoBalanceKeyCountsZero) {
    // Erased after the menu has opened and without opening it again, so the starting balance is
    // gone and the missing key reads as zero.
    t.profile.EraseAll();
    MenuScript::CarIndex = 1;
    menu().BuyCar();
    EXPECT_FALSE(t.profile.Contains("car1_buy"));
    EXPECT_TRUE(shown("panel_not_money"));
}

// Calls the handlers directly, since the buttons would be hidden after the first press. The
// balance traces each step: 100000 - 3000 for the car, then 97000 - 2000 for the track.
TEST_F(Menu, DoublePressesChargeOncePlayLoadsOnceAndIndicesOutsideTheTablesDoNothing) {
    t.profile.WriteInt("TotalMoney", 100000);
    menu().BuyCar();
    menu().BuyCar();
    EXPECT_EQ(money(), 97000);

    // The cars end at index 6 and the tracks at 7, so 9 and 8 are both past their tables. No money
    // may move and no load may start.
    MenuScript::CarIndex = 9;
    menu().BuyCar();
    menu().showCarinfo();
    MenuScript::TrackIndex = 8;
    menu().Buy_Track();
    menu().PlayGame();
    EXPECT_EQ(money(), 97000);
    EXPECT_FALSE(menu().loadStarted());

    MenuScript::TrackIndex = 0;
    menu().Buy_Track();
    EXPECT_EQ(money(), 95000);
    const int loads = t.engine.scenes().loadsCompleted();
    menu().PlayGame();
    menu().PlayGame();
    MenuScript::TrackIndex = 1;
    menu().Buy_Track();  // during the loading screen
    EXPECT_EQ(money(), 95000);
    EXPECT_FALSE(t.profile.Contains("track1_buy"));
    // The load takes several frames, so the loop polls for the scene change and gives up after 120
    // frames, or two seconds.
    for (int i = 0; i < 120 && t.engine.scenes().activeBuildIndex() == 0; ++i) t.Frames(1);
    EXPECT_EQ(t.engine.scenes().activeBuildIndex(), 1);
    // Half a second more gives a second load, had the repeated press queued one, time to show in
    // the count.
    t.Frames(30);
    EXPECT_EQ(t.engine.scenes().loadsCompleted(), loads + 1);
}

TEST_F(Menu, ModeScreenCheckMarksAndTheWayToTheTrackScreen) {
    t.profile.WriteInt("car0_buy", 1);
    Open();
    click("next_mode_btn");
    EXPECT_TRUE(shown("panel_mode"));
    EXPECT_TRUE(shown("back_garage_btn"));
    EXPECT_FALSE(shown("next_track_btn"));
    EXPECT_FALSE(shown("prev_car"));
    // Two picks in a row: the later one replaces the first, both in the stored key and in the
    // check mark.
    click("SelectMode_1");
    click("SelectMode_2");
    EXPECT_EQ(t.profile.ReadInt("TrackMode"), 2);
    EXPECT_TRUE(shown("time_drift_ok"));
    EXPECT_FALSE(shown("easy_drift_ok"));
    click("next_track_btn");
    EXPECT_TRUE(shown("track_panel_drift"));
    EXPECT_FALSE(shown("panel_mode"));
    EXPECT_TRUE(shown("Trackobj_0"));
    EXPECT_EQ(text("price_track_text"), "2,000 $");
    EXPECT_TRUE(shown("unlock_track_btn"));
    EXPECT_FALSE(shown("play_btn"));

    // Going back clears the check mark and hides the way forward, though the stored mode stays 2.
    // The player has to pick a mode again to go on.
    click("back_mode_btn");
    EXPECT_TRUE(shown("panel_mode"));
    EXPECT_FALSE(shown("time_drift_ok"));
    EXPECT_FALSE(shown("next_track_btn"));
    EXPECT_FALSE(shown("Cost"));
    EXPECT_EQ(t.profile.ReadInt("TrackMode"), 2);
    click("back_garage_btn");
    EXPECT_TRUE(shown("prev_car"));
    EXPECT_TRUE(shown("next_mode_btn"));
    EXPECT_FALSE(shown("panel_mode"));
}

// The key holds the index plus one, so the last of the eight tracks, index 7, is stored as 8.
// Merely reaching the screen writes nothing.
TEST_F(Menu, TrackIndexKeyIsWrittenOnlyByACarouselStep) {
    ToTrackScreen();
    EXPECT_FALSE(t.profile.Contains("TrackIndex"));
    click("prev_track");
    EXPECT_EQ(MenuScript::TrackIndex, 7);
    EXPECT_EQ(t.profile.ReadInt("TrackIndex"), 8);
    EXPECT_TRUE(shown("Trackobj_7"));
    EXPECT_FALSE(shown("Trackobj_0"));
    click("next_track");
    EXPECT_EQ(t.profile.ReadInt("TrackIndex"), 1);
    // Three steps from index 0 lead to index 3, stored as 4. The detour through the mode screen
    // that follows must keep that track on show.
    for (int i = 0; i < 3; ++i) click("next_track");
    click("back_mode_btn");
    click("SelectMode_1");
    click("next_track_btn");
    EXPECT_TRUE(shown("Trackobj_3"));
    EXPECT_EQ(t.profile.ReadInt("TrackIndex"), 4);
}

TEST_F(Menu, BuyingATrackShowsPlayAndKeepsCustomizeHidden) {
    // Exactly the price of the first track. It is written before the helper reopens the menu,
    // which leaves an existing balance alone.
    t.profile.WriteInt("TotalMoney", 2000);
    ToTrackScreen();
    click("unlock_track_btn");
    EXPECT_EQ(text("track_price"), "2,000 $");
    click("Buy_Track");
    EXPECT_EQ(money(), 0);
    EXPECT_EQ(t.profile.ReadInt("track0_buy"), 1);
    EXPECT_TRUE(shown("play_btn"));
    // The car is owned, yet customizing belongs to the garage, so a purchase on this screen must
    // not bring its button back.
    EXPECT_FALSE(shown("customize_btn"));
    EXPECT_FALSE(shown("buy_track_panel"));
    EXPECT_FALSE(shown("Cost"));
}

TEST_F(Menu, LoadingBarRunsToItsEndBeforeTheTrackReplacesTheMenu) {
    t.profile.WriteInt("track0_buy", 1);
    ToTrackScreen();
    click("play_btn");
    EXPECT_TRUE(shown("panel_background"));
    EXPECT_FALSE(shown("top_panel"));
    // Below any value of the bar, so the first reading passes and later ones can be compared with
    // the one before.
    float last = -1;
    // The bar is read before the frame advances, while the menu is still the active scene. After
    // the switch its objects are gone, so the last value kept is the one from the menu's final
    // frame.
    while (t.engine.scenes().activeBuildIndex() == 0) {
        const float value = bar("slider");
        EXPECT_GE(value, last);
        EXPECT_EQ(text("progressText"), FormatSingle(value * 100) + "%");
        last = value;
        t.Frames(1);
    }
    EXPECT_EQ(last, 1.0f) << "the bar reaches its end just before the switch";
    EXPECT_EQ(MenuScript::CarIndex, 0);
}

// The sound state lives in two places, the engine's pause flag and the profile's "Audio" key.
// Resetting the flag alone and reopening shows that the menu restores both toggle and pause from
// the key.
TEST_F(Menu, SoundOffSurvivesARestart) {
    EXPECT_EQ(t.profile.ReadString("Audio"), "ON");
    object("audioToggle").Get<Toggle>()->SetIsOn(false);
    EXPECT_TRUE(t.engine.audio().paused());
    EXPECT_EQ(t.profile.ReadString("Audio"), "OFF");
    t.engine.audio().SetPaused(false);  // a new process starts with sound
    Open();
    EXPECT_FALSE(object("audioToggle").Get<Toggle>()->isOn);
    EXPECT_TRUE(t.engine.audio().paused());
}

// Six buttons for the six levels (the top one could not be chosen before), the level in force
// marked.
TEST_F(Menu, QualityButtonsStoreTheLevelBelowTheirNumberMarkItAndTheNextStartAppliesIt) {
    EXPECT_EQ(t.profile.ReadInt("QualitySettings"), 4) << "the first start stores level 4";
    // Lists all marked levels in one string, so a comparison with a single digit fails both when
    // no mark is shown and when two are.
    auto marked = [&] {
        std::string shown;
        for (int level = 0; level < 6; ++level)
            if (object("quality_mark_" + std::to_string(level)).activeSelf()) shown += std::to_string(level);
        return shown;
    };
    EXPECT_EQ(marked(), "4");
    for (int q = 1; q <= 6; ++q) {
        // The buttons can be clicked only while their page is visible, so the options and the
        // graphics page are opened in code first.
        menu().Options();
        object("graph").SetActive(true);
        click("SelectQualityGame_" + std::to_string(q));
        EXPECT_EQ(t.engine.quality().GetQualityLevel(), q - 1);
        EXPECT_EQ(t.profile.ReadInt("QualitySettings"), q - 1);
        EXPECT_EQ(marked(), std::to_string(q - 1));
    }
    // The engine is moved to 0 while the profile still holds 5, so reading 5 after the reopen
    // proves that the stored level was applied.
    t.engine.quality().SetQualityLevel(0);
    Open();
    EXPECT_EQ(t.engine.quality().GetQualityLevel(), 5);
    // The buttons end at 6, so 7 must change nothing.
    menu().SelectQualityGame(7);
    EXPECT_EQ(t.profile.ReadInt("QualitySettings"), 5);
}

TEST_F(Menu, SettingsTabIsStoredAcrossARestart) {
    click("setting_btn");
    EXPECT_TRUE(shown("options_panel"));
    EXPECT_TRUE(shown("back_setting_btn"));
    EXPECT_TRUE(shown("general")) << "a fresh profile keeps the scene's page";
    click("selectOptions_2");
    // The page switch shows a frame after the click, hence the wait here and after the reopen.
    t.Frames(1);
    EXPECT_TRUE(shown("graph"));
    EXPECT_FALSE(shown("general"));
    click("back_setting_btn");
    Open();
    click("setting_btn");
    t.Frames(1);
    EXPECT_TRUE(shown("graph"));
    EXPECT_FALSE(shown("general"));
    EXPECT_FALSE(shown("lang"));
}

TEST_F(Menu, LanguageButtonsSwitchEveryTextAndFontAtOnce) {
    EXPECT_EQ(t.profile.ReadInt("language", -1), 1);
    LanguageScript& language = *scene().FindObjectOfType<LanguageScript>();
    struct Case {
        int id;
        const char* font;
    };
    click("setting_btn");
    click("selectOptions_3");
    t.Frames(1);
    for (const Case& c : {Case{0, "DejaVuSans"}, Case{1, "DejaVuSans-Bold"}}) {
        click("SelectLanguage_" + std::to_string(c.id));
        EXPECT_EQ(t.profile.ReadInt("language"), c.id);
        // This search covers active texts, while the one for LocalizedText below passes true to
        // take in inactive objects too, so hidden panels must be translated as well.
        for (Text* widget : scene().FindObjectsOfType<Text>())
            EXPECT_EQ(widget->font.name, c.font) << widget->gameObject().name;
        for (const LocalizedText* more : scene().FindObjectsOfType<LocalizedText>(true))
            EXPECT_EQ(more->gameObject().Get<Text>()->text, more->texts[static_cast<size_t>(c.id)])
                << more->gameObject().name;
        EXPECT_EQ(language.unlock_car_txt->text, language.buy_str[static_cast<size_t>(c.id)]);
        EXPECT_EQ(language.unlock_track_txt->text, language.unlock_car_txt->text);
        for (const auto& back : language.back_txt) EXPECT_EQ(back->text, language.back_str[static_cast<size_t>(c.id)]);
        for (const auto& no : language.no_txt) EXPECT_EQ(no->text, language.no_str[static_cast<size_t>(c.id)]);
        EXPECT_EQ(language.ultra_txt->text, language.ultra_str[static_cast<size_t>(c.id)]);
    }
    // There are two languages, 0 and 1. An id past them is ignored, and the key keeps the 1 that
    // the last case stored.
    language.SelectLanguage(2);
    EXPECT_EQ(t.profile.ReadInt("language"), 1);
}

// A label made with a field of the language table registers itself: it fills the field (the
// next entry of a list), carries the field's name and shows the field's text in the language
// stored.
TEST(LanguageTable, ALabelMadeWithItsFieldFillsItCarriesItsNameAndFollowsTheLanguage) {
    TestEngine t;
    t.profile.WriteInt("language", 0);
    LanguageScript* language = nullptr;
    t.Load([&](Scene& s) {
        language = &s.CreateObject("LanguageScript").Add<LanguageScript>();
        // Each list is indexed by language id: entry 0 is shown for the stored language 0, entry 1
        // after the switch.
        language->start_str = {"Поехали!", "Race!"};
        language->back_str = {"Назад", "Back"};
        GameObject& canvas = ui::Canvas(s);
        ui::MakeText(s, *language, canvas, ui::Sized({100, 40}), CS_TEXT(start_txt));
        for (int i = 0; i < 2; ++i)
            ui::MakeButton(s, *language, "back_" + std::to_string(i), canvas, ui::Sized({100, 40}), CS_TEXT(back_txt));
    });
    t.Frames(1);
    ASSERT_TRUE(language->start_txt);
    EXPECT_EQ(language->start_txt->gameObject().name, "start_txt");
    EXPECT_EQ(language->start_txt->text, "Поехали!");
    // Both buttons were made with the same list field, so each adds an entry, and the second
    // carries index 1 in its name.
    ASSERT_EQ(language->back_txt.size(), 2u);
    EXPECT_EQ(language->back_txt[1]->gameObject().name, "back_txt_1");
    language->SelectLanguage(1);
    // Checked without running a frame: the switch rewrites the labels within the call.
    EXPECT_EQ(language->back_txt[0]->text, "Back");
}

TEST_F(Menu, WelcomeShowsOncePerProfileAndTheOfferThreeSecondsAfterClosingIt) {
    EXPECT_FALSE(shown("Welcome")) << "the language comes first";
    // The path picks the button inside the first-start panel, because the settings page has
    // buttons of the same names.
    click("select_language/SelectLanguage_1");
    t.Frames(1);
    EXPECT_TRUE(shown("Welcome"));
    click("ClosePanel");
    EXPECT_FALSE(shown("Welcome"));
    EXPECT_TRUE(shown("panel_select"));
    // 170 frames are 2.8 s, still before the offer. The next 20 make 190, or 3.2 s, just past its
    // three seconds.
    t.Frames(170);
    EXPECT_FALSE(shown("Test_drive"));
    t.Frames(20);
    EXPECT_TRUE(shown("Test_drive"));
    Open();
    EXPECT_FALSE(shown("Welcome"));

    // The erase clears what the first half stored, so OneGame is the sole key present, here with
    // the value 0, when the menu opens again.
    t.profile.EraseAll();
    t.profile.WriteInt("OneGame", 0);
    Open();
    EXPECT_FALSE(shown("Welcome"));
}

// No frame runs between the call and the check, so this path skips the loading bar. The fresh
// profile owns neither car nor track, so the test drive asks for no purchase.
TEST_F(Menu, AcceptingTheTestDriveLoadsTheFirstTrackAtOnce) {
    scene().FindObjectOfType<Quest_Manager>()->Yes_test();
    EXPECT_EQ(t.engine.scenes().activeBuildIndex(), 1);
}

TEST_F(Menu, StoreLinksOpenTheirSettingsAddresses) {
    auto opener = std::make_unique<RecordingUrlOpener>(t.log);
    // Taken before the opener is moved into the engine, which owns it from then on; the reference
    // stays good as long as the engine keeps it.
    RecordingUrlOpener& urls = *opener;
    t.engine.SetUrlOpener(std::move(opener));
    click("more_rate_games_btn_2");
    click("more_rate_games_btn_1");
    // There is no link 3, so the call must open nothing and the count stays at two. Button 2 was
    // pressed first, so the game's address comes first in the list.
    menu().more_rate_games_btn(3);
    ASSERT_EQ(urls.opened.size(), 2u);
    EXPECT_EQ(urls.opened[0], menu().gameStoreUrl);
    EXPECT_EQ(urls.opened[1], menu().developerStoreUrl);
}

// From a fresh profile to a won run and back: the money left after both purchases plus the
// run's reward.
TEST(MenuEndToEnd, FreshProfileBuysCarAndTrackWinsAndComesBackRicher) {
    TestEngine t;
    RegisterGameScenes(t.engine.scenes());
    std::ostringstream out, err;
    ScriptDriver driver(t.engine, out, err);
    // One command per line, run in order, and a failed one makes Run return non-zero. The starting
    // 6,000 pays 3,000 for the car and 2,000 for the track, which leaves the 1000 expected before
    // play. The autopilot is switched on once the track is the active scene.
    std::istringstream toRace(R"(scene 0
frames 1
expect text:money_text 6,000
expect active:unlock_car_btn true
click unlock_car_btn
click BuyCar
click next_mode_btn
click SelectMode_1
click next_track_btn
click unlock_track_btn
click Buy_Track
expect key:TotalMoney 1000
click play_btn
frames 1
expect active:slider_obj true
until scene 1 10
autopilot on
until active:accept_win true 300
)");
    ASSERT_EQ(driver.Run(toRace), 0) << err.str();
    EXPECT_EQ(MenuScript::CarIndex, 0);
    PlayManager* manager = PlayManager::man.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->playerObj->name, "Car_0");
    EXPECT_EQ(manager->result(), PlayManager::RunResult::Won);
    // Copied now, because accepting the win leaves the track, and its manager goes with it.
    const int reward = manager->money;
    std::istringstream back(R"(click accept_win
until scene 0 10
frames 1
)");
    ASSERT_EQ(driver.Run(back), 0) << err.str();
    EXPECT_EQ(t.profile.ReadInt("TotalMoney"), 1000 + reward);
    // The label is compared through the same formatter, so the thousands separator matches
    // whatever the reward was.
    EXPECT_EQ(t.engine.scenes().active()->Find("money_text")->Get<Text>()->text, FormatCount(1000 + reward, 1));
}

}  // namespace
}  // namespace cs

// The garage's panels as a player meets them with the mouse: purchases heard, the price
// tag under a confirmation, modal panels that hold the pointer until they are answered, the
// test-drive offer that waits for them, and the first start's language question.
#include <gtest/gtest.h>

#include "core/number_format.h"

#include "game_fixture.h"
#include "localization/language_script.h"

namespace cs {
namespace {

using Game = testing::GameFixture;

// The garage of a player past the first start, with `balance` money and the given purchases.
void OpenGarage(Game& g, int balance, bool ownsFirstCar = false) {
    g.profile.WriteInt("TotalMoney", balance);
    if (ownsFirstCar) g.profile.WriteInt("car0_buy", 1);
    g.OpenGarage();
}

void ToTrackScreen(Game& g) {
    g.Click("next_mode_btn");
    g.Click("SelectMode_1");
    g.Click("next_track_btn");
}

SilentAudio& Audio(Game& g) { return static_cast<SilentAudio&>(g.engine.audio()); }

// The text of a text widget when it is drawn this frame, else "<not drawn>".
std::string DrawnText(Game& g, const std::string& name) {
    GameObject* o = g.engine.scenes().active()->Find(name);
    const Text* text = o ? o->Get<Text>() : nullptr;
    UiTree tree;
    tree.Build(g.engine.uiScenes(), testing::kScreen);
    return text && tree.RectOf(text) ? text->text : "<not drawn>";
}

TEST(GaragePanels, PurchasesAreHeardAndSoAreRefusals) {
    struct Case {
        const char* what;
        int balance;
        bool ownsFirstCar;
        std::vector<const char*> clicks;
        const char* clip;
    };
    const Case cases[] = {
        {"a car bought", 3000, false, {"unlock_car_btn", "BuyCar"}, "buy"},
        {"a car refused", 2999, false, {"unlock_car_btn", "BuyCar"}, "error"},
        {"a track bought",
         2000,
         true,
         {"next_mode_btn", "SelectMode_1", "next_track_btn", "unlock_track_btn", "Buy_Track"},
         "buy"},
        {"a track refused",
         1999,
         true,
         {"next_mode_btn", "SelectMode_1", "next_track_btn", "unlock_track_btn", "Buy_Track"},
         "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        OpenGarage(g, c.balance, c.ownsFirstCar);
        for (const char* button : c.clicks) g.Click(button);
        EXPECT_EQ(Audio(g).oneShots, 1);
        EXPECT_EQ(Audio(g).lastClip, c.clip);
    }
}

TEST(GaragePanels, ThePriceTagShowsThePriceWhileTheConfirmationIsOpen) {
    Game g;
    OpenGarage(g, 100000);
    g.Click("unlock_car_btn");
    ASSERT_TRUE(g.Shown("buy_car_panel"));
    EXPECT_EQ(DrawnText(g, "price_car_text"), "3,000 $");
    g.Click("BuyCar");
    ToTrackScreen(g);
    g.Click("next_track");
    g.Click("unlock_track_btn");
    ASSERT_TRUE(g.Shown("buy_track_panel"));
    EXPECT_EQ(DrawnText(g, "price_track_text"), "4,500 $");
    EXPECT_EQ(DrawnText(g, "price_car_text"), "<not drawn>") << "one price on the tag";
}

// The first start's language question answered in Russian: the price already on the tag is
// written again in Russian figures, as the wallet is.
TEST(GaragePanels, ThePriceTagFollowsTheLanguageChosenAtTheFirstStart) {
    Game g;
    g.profile.EraseAll();
    g.engine.scenes().LoadScene(0);
    g.Frames(2);
    ASSERT_TRUE(g.Shown("select_language"));
    g.Click("select_language/SelectLanguage_0");
    EXPECT_EQ(DrawnText(g, "price_car_text"), FormatCount(3000, 0) + " $");
}

// While a modal panel is open, a press on anything outside it does nothing; its own
// buttons answer it, and then the screen behind takes presses again.
TEST(GaragePanels, AnOpenModalPanelTakesEveryPressUntilItIsAnswered) {
    struct Case {
        const char* what;
        int balance;
        std::vector<const char*> open;     // from the garage, owning the first car
        std::vector<const char*> outside;  // pressed while the panel is open
        const char* panel;
        const char* answer;      // the panel's own button that closes it
        const char* after;       // then pressable again:
        const char* afterShows;  // what that press brings up
    };
    const Case cases[] = {
        {"car purchase",
         100000,
         {"next_car", "unlock_car_btn"},
         {"setting_btn", "more_rate_games_btn_1"},
         "buy_car_panel",
         "Close_buy_cars",
         "setting_btn",
         "options_panel"},
        // Back, Back used to leave "Buy this track?" over the garage, and Yes then bought it.
        {"track purchase",
         100000,
         {"next_mode_btn", "SelectMode_1", "next_track_btn", "unlock_track_btn"},
         {"back_mode_btn", "back_garage_btn", "setting_btn"},
         "buy_track_panel",
         "Close_buy_tracks",
         "back_mode_btn",
         "panel_mode"},
        {"not enough money",
         10,
         {"next_car", "unlock_car_btn", "BuyCar"},
         {"BuyCar", "Close_buy_cars", "setting_btn"},
         "panel_not_money",
         "Close_panel_not_money",
         "Close_buy_cars",
         "unlock_car_btn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        OpenGarage(g, c.balance, true);
        for (const char* button : c.open) g.Click(button);
        ASSERT_TRUE(g.Shown(c.panel));
        const int sounds = Audio(g).oneShots;
        const int balance = g.profile.ReadInt("TotalMoney");
        for (const char* button : c.outside) {
            Vec2 at;
            if (!g.CenterOf(button, at)) continue;  // hidden behind the panel's screen anyway
            g.ClickAt(at);
            EXPECT_TRUE(g.Shown(c.panel)) << button;
        }
        EXPECT_FALSE(g.Shown("options_panel"));
        EXPECT_TRUE(g.Shown("Cost")) << "still on the screen the panel was opened on";
        EXPECT_EQ(Audio(g).oneShots, sounds);
        EXPECT_EQ(g.profile.ReadInt("TotalMoney"), balance);
        g.Click(c.answer);
        EXPECT_FALSE(g.Shown(c.panel));
        g.Click(c.after);
        EXPECT_TRUE(g.Shown(c.afterShows));
    }
}

TEST(GaragePanels, TheTestDriveOfferWaitsUntilNoModalPanelIsOpen) {
    Game g;
    g.profile.WriteInt("TotalMoney", 10);
    g.engine.scenes().LoadScene(0);
    g.Frames(2);
    g.Click("select_language/SelectLanguage_1");
    ASSERT_TRUE(g.WaitShown("ClosePanel", 0.1f));
    g.Click("ClosePanel");
    g.Click("unlock_car_btn");
    g.Click("BuyCar");  // not enough: the warning over the confirmation
    g.Frames(5 * 60);
    EXPECT_FALSE(g.Shown("Test_drive")) << "the offer came over an open panel";
    g.Click("Close_panel_not_money");
    g.Frames(30);
    EXPECT_FALSE(g.Shown("Test_drive"));
    g.Click("Close_buy_cars");
    g.Frame();
    EXPECT_TRUE(g.Shown("Test_drive"));
}

TEST(GaragePanels, TheFirstStartAsksForTheLanguageThenWelcomesInIt) {
    Game g;
    g.engine.scenes().LoadScene(0);
    g.Frames(2);
    ASSERT_TRUE(g.Shown("select_language"));
    EXPECT_FALSE(g.Shown("Welcome"));
    // Each language under its own name.
    EXPECT_EQ(DrawnText(g, "select_language/SelectLanguage_0/SelectLanguage_0_label"), "Русский");
    EXPECT_EQ(DrawnText(g, "select_language/SelectLanguage_1/SelectLanguage_1_label"), "English");
    g.Click("setting_btn");
    EXPECT_FALSE(g.Shown("options_panel")) << "the question holds the screen";
    g.Click("select_language/SelectLanguage_0");
    g.Frame();
    EXPECT_EQ(g.profile.ReadInt("language"), 0);
    EXPECT_FALSE(g.Shown("select_language"));
    ASSERT_TRUE(g.Shown("Welcome"));
    const auto* language = g.engine.scenes().active()->FindObjectOfType<LanguageScript>();
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->unlock_car_txt->text, "Купить");

    g.Click("ClosePanel");
    g.engine.scenes().LoadScene(0);
    g.Frames(2);
    EXPECT_FALSE(g.Shown("select_language")) << "asked once per profile";
    EXPECT_EQ(g.profile.ReadInt("language"), 0);
}

}  // namespace
}  // namespace cs

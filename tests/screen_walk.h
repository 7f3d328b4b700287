#pragma once
// A player's walk through the game's screens: the garage from the first start on (every
// screen and panel in turn, customising, settings, rewards, achievements, the story map, the
// mode and track screens), and a run of track 1 (slow motion, a long combo, pause, the
// controls panel, the result won or lost). At every state it asks a visitor to look at what
// is drawn; the text-fit and the language tests look at the texts.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/number_format.h"
#include "game_fixture.h"
#include "localization/texts.h"
#include "race/play_manager.h"
#include "race/score_drift.h"

namespace cs::testing {

using Game = GameFixture;

struct ScreenVisitor {
    virtual ~ScreenVisitor() = default;
    // What is drawn now, in the state the walk names.
    virtual void Check(const std::string& state) = 0;
    // A run's last state before the track unloads (mode 1, then 2).
    virtual void Leaving(const std::string& /*run*/, int /*mode*/) {}
};

inline void Click(Game& g, const std::string& name) {
    g.Click(name);
    g.Frame();  // the language pass sets the fonts of a panel shown this frame
}

// Customising the owned car on display: the palettes, each upgrade kind, the tuning screen
// with its purchase window, the warning about money and the figures.
inline void WalkCustomizing(Game& g, ScreenVisitor& look) {
    Click(g, "customize_btn");
    look.Check("customising");
    Click(g, "color_btn");
    look.Check("body paint");
    Click(g, "color_rims_btn");
    look.Check("rim paint");
    Click(g, "upgrade_btn");
    for (int kind = 1; kind <= 4; ++kind) {
        Click(g, "ShowModification_" + std::to_string(kind));
        look.Check("upgrades, kind " + std::to_string(kind));
    }
    const int money = g.profile.ReadInt("TotalMoney", 0);
    g.profile.WriteInt("TotalMoney", 100000);
    Click(g, "EngineTorqueUpgrade");
    look.Check("upgrade question");
    Click(g, "CloseUpgrade");
    g.profile.WriteInt("TotalMoney", money);
    Click(g, "tuning_btn");
    look.Check("tuning");
    Click(g, "SelectBody_2");
    look.Check("part purchase");
    Click(g, "BuyItem");
    look.Check("not enough money for a part");
    Click(g, "showOfferWindow_ok");
    Click(g, "details_btn");
    look.Check("figures");
    Click(g, "Bumper_F");
    Click(g, "CloseTuning");
    Click(g, "back_tuning");
}

// The achievement screen with long figures, a reward, and a ladder whose rungs are all paid.
inline void WalkProgression(Game& g, ScreenVisitor& look) {
    g.profile.WriteInt("drift_points", 1234567890);
    g.profile.WriteInt("distance", 123456789);
    g.profile.WriteInt("TotalKeys", 123456);
    g.profile.WriteInt("Speed0", 1);
    Click(g, "achievements_btn");
    look.Check("achievements");
    Click(g, "GetDriftPointReward");
    look.Check("achievement reward");
    Click(g, "GetButton");
    g.profile.WriteInt("achieve_distance", 5);
    g.Frame();
    look.Check("achievements, a ladder done");
    Click(g, "CloseAchievements");
}

// The story map: a locked sector, then each sector open with its levels and their briefings.
inline void WalkStoryMap(Game& g, ScreenVisitor& look) {
    Click(g, "open_map_btn");
    look.Check("story map");
    Click(g, "SelectSector_2");
    look.Check("sector locked");
    for (int level = 1; level <= 9; ++level)
        g.profile.WriteInt("CareerTrack" + std::to_string(level), 1);  // their marks
    for (int sector = 1, row = 0; sector <= 3; ++sector) {
        g.profile.WriteInt("UnclockSector" + std::to_string(sector), 1);
        Click(g, "SelectSector_" + std::to_string(sector));
        look.Check("sector " + std::to_string(sector) + " open");
        for (; row < 9 && g.Shown("level_btn_" + std::to_string(row)); ++row) {
            Click(g, "level_btn_" + std::to_string(row));
            look.Check("briefing " + std::to_string(row + 1));
            Click(g, "BackMapSector_0");
        }
    }
    Click(g, "back_map_btn");
}

// The garage from the first start on, every screen and panel in turn.
inline void WalkTheGarage(Game& g, ScreenVisitor& look, int language, int textSize) {
    g.profile.EraseAll();
    g.profile.WriteInt("TextSize", textSize);
    g.engine.scenes().LoadScene(0);
    g.Frames(2);
    look.Check("language choice");
    Click(g, "select_language/SelectLanguage_" + std::to_string(language));
    look.Check("welcome");
    Click(g, "ClosePanel");
    for (int car = 0; car < 7; ++car) {
        look.Check("garage, car " + std::to_string(car));
        Click(g, "next_car");
    }
    Click(g, "prev_car");
    Click(g, "unlock_car_btn");
    look.Check("car purchase");
    Click(g, "BuyCar");
    look.Check("not enough money");
    Click(g, "Close_panel_not_money");
    Click(g, "Close_buy_cars");
    Click(g, "next_car");
    Click(g, "unlock_car_btn");
    Click(g, "BuyCar");
    look.Check("garage, car owned");
    ASSERT_TRUE(g.WaitShown("Test_drive"));
    g.Frame();
    look.Check("test drive offer");
    Click(g, "Test_drive_no");
    Click(g, "panel_select_ok");
    WalkCustomizing(g, look);
    Click(g, "setting_btn");
    for (int tab = 1; tab <= 3; ++tab) {
        Click(g, "selectOptions_" + std::to_string(tab));
        look.Check("settings, tab " + std::to_string(tab));
    }
    Click(g, "selectOptions_1");
    Click(g, "ShowControls");
    look.Check("settings, controls");
    Click(g, "Listen_1");
    look.Check("settings, controls, waiting for a key");
    Click(g, "ShowPad");
    look.Check("settings, pad");
    Click(g, "ListenPad_2");
    look.Check("settings, pad, waiting for a button");
    Click(g, "ClosePad");
    Click(g, "CloseControls");
    Click(g, "ShowDisplay");
    look.Check("settings, display");
    Click(g, "CloseDisplay");
    Click(g, "back_setting_btn");
    Click(g, "free_money_btn");
    look.Check("rewards");
    Click(g, "FreeMoney");  // offline in every test
    look.Check("rewards, offline");
    Click(g, "free_coins_btn");
    look.Check("free coins");
    {  // the promotion's BACK is a collider under the UI camera, picked where its panel is drawn
        UiTree tree;
        tree.Build(g.engine.uiScenes(), g.engine.input().screenSize());
        const ScreenRect* back = tree.RectOf(g.engine.scenes().active()->Find("free_coins_back")->Get<Panel>());
        ASSERT_NE(back, nullptr);
        g.ClickAt(back->center());
        g.Frame();
    }
    Click(g, "ClosePanels_1");
    WalkProgression(g, look);
    Click(g, "next_mode_btn");
    look.Check("mode");
    WalkStoryMap(g, look);
    Click(g, "SelectMode_2");
    look.Check("mode chosen");
    Click(g, "SelectMode_1");
    look.Check("mode chosen");
    Click(g, "next_track_btn");
    for (int track = 0; track < 8; ++track) {
        look.Check("track " + std::to_string(track));
        Click(g, "next_track");
    }
    Click(g, "unlock_track_btn");
    look.Check("track purchase");
    Click(g, "Buy_Track");
    look.Check("track owned");
    Click(g, "play_btn");
    look.Check("loading");
}

inline void WalkARun(Game& g, ScreenVisitor& look, int mode) {
    const std::string run = "track 1, mode " + std::to_string(mode);
    g.StartTrack(mode);
    look.Check(run);
    // The start's count on its word, and the wrong-way sign as a car driving back would show it.
    // Looked up each frame: a load the garage started may still switch the scene under the walk.
    auto counting = [&g] {
        const GameObject* object = g.engine.scenes().active()->Find("start_count_text");
        const Text* beat = object ? object->Get<Text>() : nullptr;
        return beat && !beat->text.empty() && std::isdigit(static_cast<unsigned char>(beat->text[0]));
    };
    for (int frame = 0; frame < 240 && counting(); ++frame) g.Frame();
    EXPECT_TRUE(g.Shown("start_count_text") && !counting()) << "the count says its word";
    look.Check(run + ", go");
    g.engine.scenes().active()->Find("wrong_way_sign")->SetActive(true);
    look.Check(run + ", wrong way");
    g.engine.scenes().active()->Find("wrong_way_sign")->SetActive(false);
    g.Click("Time_btn");
    look.Check(run + ", slow motion");
    g.Click("Slow_btn");
    PlayManager* manager = PlayManager::man.get();
    ASSERT_NE(manager, nullptr);
    // The combo panel as the longest slide shows it, until the next frame's scoring.
    manager->drift_point_panel->SetActive(true);
    const int language = g.profile.ReadInt("language", 1);
    manager->drift_tex->text = "+ " + FormatCount(1234567, language);
    manager->Mult->text = texts::Fill(texts::In("hud.multiplier", language), {{"multiplier", "15"}});
    if (GameObject* gauge = g.engine.scenes().active()->Find("drift_gauge")) {
        gauge->SetActive(true);
        gauge->FindChild("angle_text")->Get<Text>()->text = "89°";
        gauge->FindChild("gauge_speed_text")->Get<Text>()->text =
            g.profile.ReadInt("language") == 0 ? "187 км/ч" : "187 km/h";
    }
    look.Check(run + ", drifting");
    g.Frame();
    g.Press(Key::P);
    look.Check(run + ", pause");
    g.engine.input().accelerometer = Vec3{9.8f, 0, 0};  // a phone's, so the tilt's button shows too
    g.Click("OptionsPanel");
    look.Check(run + ", controls");
    g.engine.input().accelerometer.reset();
    g.Click("Back");
    g.Click("Continue");
    g.engine.Dispatch([manager, mode] {
        if (manager->dr) manager->dr->score_total = 1234567;  // a long figure on the panel
        mode == 1 ? manager->WinReward() : manager->LoseReward();
    });
    g.Frame();
    look.Check(run + (mode == 1 ? ", won" : ", lost"));
    const int loads = g.engine.scenes().loadsCompleted();
    g.Click(mode == 1 ? "accept_win" : "menu_lose");
    look.Check(run + ", loading");
    look.Leaving(run, mode);
    ASSERT_TRUE(g.WaitForLoad(loads));
}

}  // namespace cs::testing

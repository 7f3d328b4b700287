// What a run's HUD shows around its panels, as the window draws it: the result panel and
// the in-race control panel stand alone, with nothing else of the HUD drawn over or under
// their boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/collider.h"
#include "game_fixture.h"
#include "race/finish.h"
#include "race/play_manager.h"
#include "race/score_drift.h"
#include "race/timer.h"

namespace cs {
namespace {

using Game = testing::GameFixture;

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Under(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// The widgets drawn across a panel's box that belong to neither the panel nor a full-screen
// backdrop (the scrims that dim the run).
std::vector<std::string> DrawnAcross(Game& g, const std::string& panelName, const std::string& boxName) {
    Scene& scene = *g.engine.scenes().active();
    GameObject* panel = scene.Find(panelName);
    GameObject* box = scene.Find(boxName);
    if (!panel || !box) return {"no " + panelName + " or " + boxName};
    UiTree tree;
    tree.Build(g.engine.uiScenes(), testing::kScreen);
    const ScreenRect* boxRect = nullptr;
    for (const UiItem& item : tree.items())
        if (&item.widget->gameObject() == box) boxRect = &item.rect;
    if (!boxRect) return {boxName + " is not drawn"};
    std::vector<std::string> across;
    for (const UiItem& item : tree.items()) {
        const GameObject& o = item.widget->gameObject();
        const bool backdrop = item.rect.w >= testing::kScreen.x && item.rect.h >= testing::kScreen.y;
        if (!Under(o, *panel) && !backdrop && Overlap(item.rect, *boxRect)) across.push_back(o.name);
    }
    return across;
}

TEST(RaceHud, TheResultPanelStandsAloneThoughTheRunEndedInACombo) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won at the line" : "lost at 0:00");
        Game g;
        g.StartTrack(won ? 1 : 2);
        PlayManager& manager = *PlayManager::man.get();
        // A combo is live: shown, and two seconds from being banked.
        manager.drift_point_panel->SetActive(true);
        manager.dr->isdrifting = true;
        manager.dr->comboOut = 2;
        if (won) {
            manager.complete = true;
            Finish* finish = g.engine.scenes().active()->Find("finish")->Get<Finish>();
            Collider* body = manager.playerObj->Get<Collider>();
            ASSERT_TRUE(finish && body);
            g.engine.Dispatch([&] { finish->OnTriggerEnter(*body); });
        } else {
            Timer* clock = manager.gameObject().Get<Timer>();
            ASSERT_NE(clock, nullptr);
            clock->minutes = 0;
            clock->seconds = 0.1f;
        }
        ASSERT_TRUE(g.WaitShown(won ? "accept_win" : "menu_lose", 2));
        EXPECT_FALSE(g.Shown("drift_point_panel"));
        EXPECT_EQ(DrawnAcross(g, "panel_reward", "reward_box"), std::vector<std::string>{});
    }
}

TEST(RaceHud, TheControlPanelTakesThePlaceOfThePauseBoxUntilBack) {
    Game g;
    g.StartTrack(1);
    g.Press(Key::P);
    ASSERT_TRUE(g.Shown("pause_box"));
    g.Click("OptionsPanel");
    ASSERT_TRUE(g.Shown("options_box"));
    EXPECT_FALSE(g.Shown("pause_box"));
    EXPECT_EQ(DrawnAcross(g, "options_panel", "options_box"), std::vector<std::string>{});
    g.Click("Back");
    EXPECT_FALSE(g.Shown("options_panel"));
    EXPECT_TRUE(g.Shown("pause_box"));
    EXPECT_TRUE(g.Shown("Continue"));
}

// A fresh profile started straight on a scene spoke Russian where one started through the
// garage spoke English: every read of the language has the one default now.
TEST(RaceHud, AFreshProfileSpeaksTheGaragesLanguageOnEveryScene) {
    auto pausedText = [](Game& g) {
        g.Press(Key::P);
        GameObject* label = g.engine.scenes().active()->Find("resume_txt");
        const Text* text = label ? label->Get<Text>() : nullptr;
        return text ? text->text : std::string("<none>");
    };
    Game garage;
    garage.OpenGarage();
    garage.StartTrack(1);
    const std::string spoken = pausedText(garage);
    EXPECT_EQ(spoken, "Continue");
    for (const std::string scene : {"1", "4", "8", "Level_City_FreeMode"}) {
        Game g;
        if (scene.size() == 1) ASSERT_TRUE(g.engine.scenes().LoadScene(std::stoi(scene)));
        else ASSERT_TRUE(g.engine.scenes().LoadScene(scene));
        g.Frames(3);
        EXPECT_EQ(pausedText(g), spoken) << scene;
    }
}

}  // namespace
}  // namespace cs

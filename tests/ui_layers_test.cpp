// The UI's layers as the window draws them and the pointer meets them: the house banner
// under every screen's panels and every dim, a modal panel over every screen (the run's
// nitrous button and count dim with the rest under the pause and the result), a full-screen
// advert over everything; and every card that opens over another is opaque.
#include <gtest/gtest.h>

#include "ads/ad_countdown.h"
#include "ads/house_ad_service.h"
#include "game_fixture.h"
#include "race/play_manager.h"

namespace cs {
namespace {

using testing::GameFixture;
using testing::kScreen;
using testing::TestEngine;

// Where the first and last items of an object's subtree stand in the drawing order; -1 when
// none is drawn.
struct Span {
    int first = -1, last = -1;
};
Span SpanOf(const UiTree& tree, const GameObject& root) {
    Span s;
    for (int i = 0; i < static_cast<int>(tree.items().size()); ++i)
        if (IsWithin(tree.items()[static_cast<size_t>(i)].widget->gameObject(), root)) {
            if (s.first < 0) s.first = i;
            s.last = i;
        }
    return s;
}

Panel& AddPanel(Scene& scene, const std::string& name, GameObject* parent, Vec2 size) {
    Panel& p = scene.CreateObject(name, parent).Add<Panel>();
    p.rect.size = size;
    return p;
}

TEST(UiLayers, TheBannerLiesUnderTheScreensModalsOverThemAndAnAdvertOverAll) {
    TestEngine t;
    Panel* screen = nullptr;
    Panel* dim = nullptr;
    Panel* card = nullptr;
    t.Load([&](Scene& s) {
        screen = &AddPanel(s, "screen", nullptr, {600, 400});
        dim = &AddPanel(s, "dim", nullptr, {1280, 720});
        dim->modal = true;
        card = &AddPanel(s, "card", &dim->gameObject(), {300, 200});
        dim->gameObject().SetActive(false);
    });
    Scene& kept = t.engine.scenes().persistent();
    Panel& banner = AddPanel(kept, "banner", nullptr, {400, 64});
    banner.layer = UiLayer::Banner;
    AddPanel(kept, "banner_words", &banner.gameObject(), {200, 30});  // inherits its layer
    Panel& advert = AddPanel(kept, "advert", nullptr, {1280, 720});
    advert.layer = UiLayer::Advert;
    advert.modal = true;
    advert.gameObject().SetActive(false);

    UiTree tree;
    tree.Build(t.engine.uiScenes(), kScreen);
    ASSERT_EQ(tree.items().size(), 3u);
    EXPECT_EQ(&tree.items()[0].widget->gameObject(), &banner.gameObject()) << "drawn first, its scene comes later";
    EXPECT_EQ(tree.items()[1].layer, UiLayer::Banner);
    EXPECT_EQ(tree.items()[2].widget, screen);
    EXPECT_EQ(tree.HitTest({640, 360})->widget, screen) << "the screen's panel over the banner takes the press";

    dim->gameObject().SetActive(true);
    tree.Build(t.engine.uiScenes(), kScreen);
    EXPECT_EQ(tree.items().back().widget, card);
    EXPECT_EQ(tree.ItemOf(card)->layer, UiLayer::Modal) << "what a modal panel holds is in its layer";
    EXPECT_EQ(tree.modal(), &dim->gameObject());

    advert.gameObject().SetActive(true);
    tree.Build(t.engine.uiScenes(), kScreen);
    EXPECT_EQ(tree.items().back().widget, &advert);
    EXPECT_EQ(tree.modal(), &advert.gameObject()) << "the topmost modal panel is the advert";
    EXPECT_EQ(tree.HitTest({640, 360})->widget, &advert);
}

// The garage with the whole house service: every dim and question of its screens is drawn
// over the banner, and the card each opens is opaque.
TEST(UiLayers, EveryGaragePanelThatOpensOverAnotherCoversTheBannerAndHidesWhatIsUnder) {
    struct Case {
        const char* what;
        std::vector<const char*> open;  // from the garage, owning the first car
        const char* panel;
        const char* card;  // the opaque card, the panel itself or the box on its dim
    };
    const Case cases[] = {
        {"car purchase", {"next_car", "unlock_car_btn"}, "buy_car_panel", "buy_car_panel"},
        {"not enough money", {"next_car", "unlock_car_btn", "BuyCar"}, "panel_not_money", "panel_not_money"},
        {"controls", {"setting_btn", "selectOptions_1", "ShowControls"}, "controls_panel", "controls_box"},
        {"gamepad", {"setting_btn", "selectOptions_1", "ShowControls", "ShowPad"}, "pad_panel", "pad_box"},
        {"display", {"setting_btn", "selectOptions_1", "ShowDisplay"}, "display_panel", "display_box"},
        {"rewards", {"free_money_btn"}, "free_panel", "free_panel"},
        {"a part's purchase", {"customize_btn", "tuning_btn", "SelectBody_2"}, "shopWindow", "shopWindow"},
        {"a career level",
         {"next_mode_btn", "open_map_btn", "SelectSector_1", "level_btn_0"},
         "panel_info_level",
         "panel_info_level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture g;
        g.engine.SetAds(std::make_unique<HouseAdService>(g.engine));
        g.profile.WriteInt("car0_buy", 1);
        g.profile.WriteInt("OneGame", 1);
        g.profile.WriteInt("TotalMoney", 1000);
        g.profile.WriteInt("UnclockSector1", 1);
        g.OpenGarage();
        g.Frames(150);  // the banner loads
        const GameObject* banner = dynamic_cast<HouseAdService&>(g.engine.ads()).banner();
        ASSERT_TRUE(banner && banner->activeInHierarchy());
        for (const char* button : c.open) g.Click(button);
        ASSERT_TRUE(g.Shown(c.panel));
        UiTree tree;
        tree.Build(g.engine.uiScenes(), kScreen);
        const GameObject& panel = *g.engine.scenes().active()->Find(c.panel);
        const Span open = SpanOf(tree, panel), ad = SpanOf(tree, *banner);
        ASSERT_GE(ad.first, 0);
        EXPECT_LT(ad.last, open.first) << "the banner is drawn under the panel";
        EXPECT_EQ(tree.ItemOf(panel.Get<Widget>())->layer, UiLayer::Modal);
        const Panel* card = g.engine.scenes().active()->Find(c.card)->Get<Panel>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->color.a, 1) << c.card << " lets what is under it show through";
    }
}

// A run's HUD dims under the pause and the result, the nitrous button and its count too.
TEST(UiLayers, TheNitrousButtonAndItsCountDimWithTheHudUnderThePauseAndTheResult) {
    GameFixture g;
    g.profile.WriteInt("NitrousCount", 3);
    g.StartTrack(1);
    Scene& scene = *g.engine.scenes().active();
    auto under = [&](const char* dim) {
        UiTree tree;
        tree.Build(g.engine.uiScenes(), kScreen);
        const Span d = SpanOf(tree, *scene.Find(dim));
        ASSERT_GE(d.first, 0) << dim;
        for (const char* hud : {"Fire", "nitrous_count_text", "total_text_score", "pause"}) {
            const Span h = SpanOf(tree, *scene.Find(hud));
            ASSERT_GE(h.first, 0) << hud;
            EXPECT_LT(h.last, d.first) << hud << " is drawn over " << dim;
        }
    };
    g.Press(Key::P);
    under("pause_panel");
    g.Press(Key::P);
    g.engine.Dispatch([] { PlayManager::man->LoseReward(); });
    g.Frame();
    under("panel_reward");
}

// The announcement of an interstitial stands clear of the car's nameplate in either language.
TEST(UiLayers, TheAdvertCountdownNeverCoversTheCarsName) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        GameFixture g;
        g.profile.WriteInt("OneGame", 1);
        g.OpenGarage();
        g.profile.WriteInt("language", language);
        AdCountdown& countdown = *g.engine.scenes().active()->FindObjectOfType<AdCountdown>();
        for (int car = 0; car < 7; ++car) {
            countdown.timer = 2.5f;  // announcing
            g.Frame();
            UiTree tree;
            tree.Build(g.engine.uiScenes(), kScreen);
            const ScreenRect* notice = tree.RectOf(g.engine.scenes().active()->Find("text")->Get<Panel>());
            const ScreenRect* plate = tree.RectOf(g.engine.scenes().active()->Find("car_nameplate")->Get<Panel>());
            ASSERT_TRUE(notice && plate);
            const bool apart = notice->x >= plate->x + plate->w || notice->x + notice->w <= plate->x ||
                               notice->y >= plate->y + plate->h || notice->y + notice->h <= plate->y;
            EXPECT_TRUE(apart) << "car " << car;
            g.Click("next_car");
        }
    }
}

}  // namespace
}  // namespace cs

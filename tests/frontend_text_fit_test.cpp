// No text of either language runs out of its widget at any supported window size: every
// screen and panel of the garage, a track and the test ground is brought up the way a player
// brings it up, and every drawn text is laid out with the game's real fonts, as the window
// draws it, against its own rectangle and the panel or button it is written on.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "frontend/glyph_atlas.h"
#include "frontend/text_layout.h"
#include "game_fixture.h"
#include "menu/display_settings.h"
#include "race/play_manager.h"
#include "race/score_drift.h"
#include "settings/stored_display.h"

namespace cs {
namespace {

using Game = testing::GameFixture;

// 16:9, 4:3, 21:9, a phone's 20:9 and 4K; a small phone screen too.
constexpr Vec2 kSizes[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {2400, 1080}, {3840, 2160}, {854, 480}};
constexpr float kSlackPx = 1;

GlyphAtlas& Atlas() {
    static GlyphAtlas atlas;
    return atlas;
}

// The nearest ancestor that is a box drawn behind the text (a panel or a button).
const GameObject* BoxOf(const Text& text) {
    for (const GameObject* o = text.gameObject().parent(); o; o = o->parent())
        if (o->Get<Panel>() || o->Get<Button>()) return o;
    return nullptr;
}

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.x >= outer.x - kSlackPx && inner.y >= outer.y - kSlackPx &&
           inner.x + inner.w <= outer.x + outer.w + kSlackPx && inner.y + inner.h <= outer.y + outer.h + kSlackPx;
}

struct FitCheck {
    explicit FitCheck(Game& game) : g(game) {}
    Game& g;
    std::set<std::string> seen;                // paths, so a reloaded scene counts as the same
    std::map<std::string, std::string> found;  // one line per text that runs out, at its first state and size

    std::string faults() const {
        std::string out;
        for (const auto& [what, where] : found) out += what + " " + where + "\n";
        return out;
    }

    // Every text drawn now, at every window size.
    void Check(const std::string& state) {
        for (Vec2 size : kSizes) {
            UiTree tree;
            tree.Build(g.engine.uiScenes(), size);
            for (const UiItem& item : tree.items()) {
                const auto* text = dynamic_cast<const Text*>(item.widget);
                if (!text || text->text.empty()) continue;
                seen.insert(text->gameObject().path());
                CheckOne(state, size, tree, *text, item);
            }
        }
    }

    // Laid out as the window draws it: at the size the layout set it in, in its rectangle.
    void CheckOne(const std::string& state, Vec2 size, const UiTree& tree, const Text& text, const UiItem& item) {
        const ScreenRect& r = item.rect;
        const TextBlock block = LayoutText(Atlas(), text.text, text.font, item.fontPx, r, text.alignment, text.wrap);
        const int col = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
        const ScreenRect drawn{r.x + (r.w - block.width) * 0.5f * static_cast<float>(col),
                               r.y + (r.h - block.height) * 0.5f * static_cast<float>(row), block.width, block.height};
        const GameObject* box = BoxOf(text);
        const ScreenRect* boxRect = nullptr;
        if (box)
            for (const auto& c : box->components())
                if (auto* w = dynamic_cast<const Widget*>(c.get()); w && (boxRect = tree.RectOf(w))) break;
        const bool fitsOwn = Inside(drawn, r);
        const bool fitsBox = !boxRect || Inside(drawn, *boxRect);
        const bool onScreen = Inside(drawn, {0, 0, size.x, size.y});
        if (fitsOwn && fitsBox && onScreen) return;
        const std::string what = "'" + text.text + "' (" + text.gameObject().path() + ", " + text.font.name + ")";
        if (found.count(what)) return;
        std::ostringstream where;
        where << "needs " << block.width << "x" << block.height << " px in " << state << " at " << size.x << "x"
              << size.y << ", but ";
        if (!fitsOwn) where << "its rectangle is " << r.w << "x" << r.h;
        else if (!fitsBox) where << "its " << box->name << " is " << boxRect->w << "x" << boxRect->h;
        else where << "it is drawn at " << drawn.x << "," << drawn.y << ", off the screen";
        found[what] = where.str();
    }

    // Texts of the scene that were never drawn, apart from those under `waiting` (screens
    // that come with later features and are never shown yet).
    std::string Unseen(const std::vector<std::string>& waiting) {
        std::string out;
        for (const Text* text : g.engine.scenes().active()->FindObjectsOfType<Text>(true)) {
            if (text->text.empty() || seen.count(text->gameObject().path())) continue;
            bool waits = false;
            for (const GameObject* o = &text->gameObject(); o; o = o->parent())
                for (const std::string& name : waiting) waits = waits || o->name == name;
            if (!waits) out += text->gameObject().path() + " ";
        }
        return out;
    }
};

void Click(Game& g, const std::string& name) {
    g.Click(name);
    g.Frame();  // the language pass sets the fonts of a panel shown this frame
}

// Customising the owned car on display: the palettes, each upgrade kind, the tuning screen
// with its purchase window, the warning about money and the figures.
void WalkCustomizing(Game& g, FitCheck& fit) {
    Click(g, "customize_btn");
    fit.Check("customising");
    Click(g, "color_btn");
    fit.Check("body paint");
    Click(g, "color_rims_btn");
    fit.Check("rim paint");
    Click(g, "upgrade_btn");
    for (int kind = 1; kind <= 4; ++kind) {
        Click(g, "ShowModification_" + std::to_string(kind));
        fit.Check("upgrades, kind " + std::to_string(kind));
    }
    const int money = g.profile.ReadInt("TotalMoney", 0);
    g.profile.WriteInt("TotalMoney", 100000);
    Click(g, "EngineTorqueUpgrade");
    fit.Check("upgrade question");
    Click(g, "CloseUpgrade");
    g.profile.WriteInt("TotalMoney", money);
    Click(g, "tuning_btn");
    fit.Check("tuning");
    Click(g, "SelectBody_2");
    fit.Check("part purchase");
    Click(g, "BuyItem");
    fit.Check("not enough money for a part");
    Click(g, "showOfferWindow_ok");
    Click(g, "details_btn");
    fit.Check("figures");
    Click(g, "Bumper_F");
    Click(g, "CloseTuning");
    Click(g, "back_tuning");
}

// The achievement screen with long figures, a reward, and a ladder whose rungs are all paid.
void WalkProgression(Game& g, FitCheck& fit) {
    g.profile.WriteInt("drift_points", 1234567890);
    g.profile.WriteInt("distance", 123456789);
    g.profile.WriteInt("TotalKeys", 123456);
    g.profile.WriteInt("Speed0", 1);
    Click(g, "achievements_btn");
    fit.Check("achievements");
    Click(g, "GetDriftPointReward");
    fit.Check("achievement reward");
    Click(g, "GetButton");
    g.profile.WriteInt("achieve_distance", 5);
    g.Frame();
    fit.Check("achievements, a ladder done");
    Click(g, "CloseAchievements");
}

// The story map: a locked sector, then each sector open with its levels and their briefings.
void WalkStoryMap(Game& g, FitCheck& fit) {
    Click(g, "open_map_btn");
    fit.Check("story map");
    Click(g, "SelectSector_2");
    fit.Check("sector locked");
    for (int level = 1; level <= 9; ++level)
        g.profile.WriteInt("CareerTrack" + std::to_string(level), 1);  // their marks
    for (int sector = 1, row = 0; sector <= 3; ++sector) {
        g.profile.WriteInt("UnclockSector" + std::to_string(sector), 1);
        Click(g, "SelectSector_" + std::to_string(sector));
        fit.Check("sector " + std::to_string(sector) + " open");
        for (; row < 9 && g.Shown("level_btn_" + std::to_string(row)); ++row) {
            Click(g, "level_btn_" + std::to_string(row));
            fit.Check("briefing " + std::to_string(row + 1));
            Click(g, "BackMapSector_0");
        }
    }
    Click(g, "back_map_btn");
}

// The garage from the first start on, every screen and panel in turn.
void WalkTheGarage(Game& g, FitCheck& fit, int language, int textSize) {
    g.profile.EraseAll();
    g.profile.WriteInt("TextSize", textSize);
    g.engine.scenes().LoadScene(0);
    g.Frames(2);
    fit.Check("language choice");
    Click(g, "select_language/SelectLanguage_" + std::to_string(language));
    fit.Check("welcome");
    Click(g, "ClosePanel");
    for (int car = 0; car < 7; ++car) {
        fit.Check("garage, car " + std::to_string(car));
        Click(g, "next_car");
    }
    Click(g, "prev_car");
    Click(g, "unlock_car_btn");
    fit.Check("car purchase");
    Click(g, "BuyCar");
    fit.Check("not enough money");
    Click(g, "Close_panel_not_money");
    Click(g, "Close_buy_cars");
    Click(g, "next_car");
    Click(g, "unlock_car_btn");
    Click(g, "BuyCar");
    fit.Check("garage, car owned");
    ASSERT_TRUE(g.WaitShown("Test_drive"));
    g.Frame();
    fit.Check("test drive offer");
    Click(g, "Test_drive_no");
    Click(g, "panel_select_ok");
    WalkCustomizing(g, fit);
    Click(g, "setting_btn");
    for (int tab = 1; tab <= 3; ++tab) {
        Click(g, "selectOptions_" + std::to_string(tab));
        fit.Check("settings, tab " + std::to_string(tab));
    }
    Click(g, "selectOptions_1");
    Click(g, "ShowControls");
    fit.Check("settings, controls");
    Click(g, "Listen_1");
    fit.Check("settings, controls, waiting for a key");
    Click(g, "ShowPad");
    fit.Check("settings, pad");
    Click(g, "ListenPad_2");
    fit.Check("settings, pad, waiting for a button");
    Click(g, "ClosePad");
    Click(g, "CloseControls");
    Click(g, "ShowDisplay");
    fit.Check("settings, display");
    Click(g, "CloseDisplay");
    Click(g, "back_setting_btn");
    Click(g, "free_money_btn");
    fit.Check("rewards");
    Click(g, "FreeMoney");  // offline in every test
    fit.Check("rewards, offline");
    Click(g, "free_coins_btn");
    fit.Check("free coins");
    {  // the promotion's BACK is a collider under the UI camera, picked where its panel is drawn
        UiTree tree;
        tree.Build(g.engine.uiScenes(), testing::kScreen);
        const ScreenRect* back = tree.RectOf(g.engine.scenes().active()->Find("free_coins_back")->Get<Panel>());
        ASSERT_NE(back, nullptr);
        g.ClickAt(back->center());
        g.Frame();
    }
    Click(g, "ClosePanels_1");
    WalkProgression(g, fit);
    Click(g, "next_mode_btn");
    fit.Check("mode");
    WalkStoryMap(g, fit);
    Click(g, "SelectMode_2");
    fit.Check("mode chosen");
    Click(g, "SelectMode_1");
    fit.Check("mode chosen");
    Click(g, "next_track_btn");
    for (int track = 0; track < 8; ++track) {
        fit.Check("track " + std::to_string(track));
        Click(g, "next_track");
    }
    Click(g, "unlock_track_btn");
    fit.Check("track purchase");
    Click(g, "Buy_Track");
    fit.Check("track owned");
    Click(g, "play_btn");
    fit.Check("loading");
}

void WalkARun(Game& g, FitCheck& fit, int mode) {
    const std::string run = "track 1, mode " + std::to_string(mode);
    g.StartTrack(mode);
    fit.Check(run);
    g.Click("Time_btn");
    fit.Check(run + ", slow motion");
    g.Click("Slow_btn");
    PlayManager* manager = PlayManager::man.get();
    ASSERT_NE(manager, nullptr);
    // The combo panel as the longest slide shows it, until the next frame's scoring.
    manager->drift_point_panel->SetActive(true);
    manager->drift_tex->text = "+ 1234567";
    manager->Mult->text = " X15";
    if (GameObject* gauge = g.engine.scenes().active()->Find("drift_gauge")) {
        gauge->SetActive(true);
        gauge->FindChild("angle_text")->Get<Text>()->text = "89°";
        gauge->FindChild("gauge_speed_text")->Get<Text>()->text =
            g.profile.ReadInt("language") == 0 ? "187 км/ч" : "187 km/h";
    }
    fit.Check(run + ", drifting");
    g.Frame();
    g.Press(Key::P);
    fit.Check(run + ", pause");
    g.engine.input().accelerometer = Vec3{9.8f, 0, 0};  // a phone's, so the tilt's button shows too
    g.Click("OptionsPanel");
    fit.Check(run + ", controls");
    g.engine.input().accelerometer.reset();
    g.Click("Back");
    g.Click("Continue");
    g.engine.Dispatch([manager, mode] {
        if (manager->dr) manager->dr->score_total = 1234567;  // a long figure on the panel
        mode == 1 ? manager->WinReward() : manager->LoseReward();
    });
    g.Frame();
    fit.Check(run + (mode == 1 ? ", won" : ", lost"));
    const int loads = g.engine.scenes().loadsCompleted();
    g.Click(mode == 1 ? "accept_win" : "menu_lose");
    fit.Check(run + ", loading");
    if (mode == 2) {
        EXPECT_EQ(fit.Unseen({}), "") << "texts of the track no state above shows";
    }
    ASSERT_TRUE(g.WaitForLoad(loads));
}

// A language (0 Russian, 1 English) at a text size (per cent): the normal one and the largest.
struct FitCase {
    int language;
    int textSize;
};

class TextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFit, NoTextRunsOutOfItsWidgetInTheGarage) {
    Game g;
    FitCheck fit(g);
    WalkTheGarage(g, fit, GetParam().language, GetParam().textSize);
    EXPECT_EQ(fit.faults(), "");
    // The Graphics tab marks one level at a time: the same glyph on each button.
    // No offer pays gold: its button stays hidden.
    EXPECT_EQ(fit.Unseen({"money_panel", "gold_panel", "FreeGold", "free_money_btn", "quality_mark_0", "quality_mark_1",
                          "quality_mark_2", "quality_mark_3", "quality_mark_5"}),
              "")
        << "texts no state above shows";
}

TEST_P(TextFit, NoTextRunsOutOfItsWidgetOnATrackOrTheTestGround) {
    Game g;
    FitCheck fit(g);
    g.profile.WriteInt("language", GetParam().language);
    g.profile.WriteInt("TextSize", GetParam().textSize);
    ApplyDisplayOptions(g.profile, g.engine);  // as the game does at start
    for (int mode : {1, 2}) WalkARun(g, fit, mode);
    g.engine.scenes().LoadScene("TestGround");
    g.Frames(3);
    fit.Check("test ground");
    EXPECT_EQ(fit.faults(), "");
    EXPECT_EQ(fit.Unseen({}), "") << "texts no state above shows";
}

INSTANTIATE_TEST_SUITE_P(BothLanguagesAndTextSizes, TextFit,
                         ::testing::Values(FitCase{0, 100}, FitCase{1, 100},
                                           FitCase{0, DisplaySettings::kTextSizes.back()},
                                           FitCase{1, DisplaySettings::kTextSizes.back()}),
                         [](const ::testing::TestParamInfo<FitCase>& p) {
                             return std::string(p.param.language == 0 ? "Russian" : "English") +
                                    (p.param.textSize > 100 ? "Largest" : "Normal");
                         });

}  // namespace
}  // namespace cs

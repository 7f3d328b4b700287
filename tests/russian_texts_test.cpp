// The whole game in Russian shows no English: every screen and panel of the garage, the
// quick race and its store, a track's and a level's HUD with the pause and the results, the
// drift pops, and the adverts (the banner, the countdown to an interstitial, an interstitial
// and a rewarded video from their first frame to their end), walked as a player walks them.
// Every drawn text, and every text in the world, is read for Latin words; only names pass.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ads/ad_countdown.h"
#include "ads/ad_service.h"
#include "ads/house_ad_service.h"
#include "engine/collision.h"
#include "race/drift_feedback.h"
#include "screen_walk.h"
#include "scripted_drift.h"

namespace cs {
namespace {

using testing::Game;

// Names, which read the same in both languages: the game's (its title writes it in two
// tones, COUNTER and STEER), the follow-us pages', the
// nitrous button's, the English button of the language choice, and the pad's buttons as
// they are printed on it, the nitrous key, and g, the unit of grip, written so in Russian too.
const std::set<std::string> kNames = {
    "Countersteer", "Facebook", "VK", "Instagram", "YouTube", "N2O",   "English", "A", "B",       "X",     "Y",
    "LB",           "RB",       "LS", "RS",        "Back",    "Start", "Guide",   "N", "COUNTER", "STEER", "g"};

bool Latin(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The words of `text` in Latin letters (digits may join them: "N2O") that are not names.
std::vector<std::string> EnglishWords(const std::string& text) {
    std::vector<std::string> words;
    for (size_t i = 0; i < text.size();) {
        if (!Latin(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && (Latin(static_cast<unsigned char>(text[end])) || std::isdigit(text[end]))) ++end;
        size_t start = i;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
        const std::string word = text.substr(start, end - start);
        if (!kNames.count(word)) words.push_back(word);
        i = end;
    }
    return words;
}

struct RussianCheck : testing::ScreenVisitor {
    explicit RussianCheck(Game& game) : g(game) {}
    Game& g;
    std::map<std::string, std::string> found;  // one line per text, at the first state it shows in

    void Look(const std::string& state, const std::string& text, const std::string& where) {
        const std::vector<std::string> words = EnglishWords(text);
        if (words.empty()) return;
        const std::string what = "'" + text + "' (" + where + ")";
        if (!found.count(what)) found[what] = state;
    }
    void Check(const std::string& state) override {
        if (g.profile.ReadInt("language", 1) != 0) return;  // the first start asks first
        UiTree tree;
        tree.Build(g.engine.uiScenes(), testing::kScreen);
        for (const UiItem& item : tree.items())
            if (const auto* text = dynamic_cast<const Text*>(item.widget))
                Look(state, text->text, text->gameObject().path());
        for (Scene* scene : g.engine.uiScenes())
            for (const Text3D* text : scene->FindObjectsOfType<Text3D>())
                Look(state, text->text, text->gameObject().path());
    }
    std::string faults() const {
        std::string out;
        for (const auto& [what, state] : found) out += what + " in " + state + "\n";
        return out;
    }
};

TEST(RussianTexts, EnglishWordsAreFoundAndNamesPass) {
    EXPECT_EQ(EnglishWords("Очки дрифта: 12"), std::vector<std::string>{});
    EXPECT_EQ(EnglishWords("N2O ×3 Facebook 187 км/ч"), std::vector<std::string>{});
    EXPECT_EQ(EnglishWords("Drift Points:   0"), (std::vector<std::string>{"Drift", "Points"}));
    EXPECT_EQ(EnglishWords("+ 121 X1"), std::vector<std::string>{"X1"});
    EXPECT_EQ(EnglishWords("2 m 30 sec"), (std::vector<std::string>{"m", "sec"}));
}

// The garage in Russian from the first start on, then two runs of track 1 (won and lost).
TEST(RussianTexts, TheGarageAndARunShowNoEnglish) {
    Game g;
    RussianCheck look(g);
    testing::WalkTheGarage(g, look, 0, 100);
    g.profile.WriteInt("language", 0);
    for (int mode : {1, 2}) testing::WalkARun(g, look, mode);
    EXPECT_EQ(look.faults(), "");
}

using testing::ScriptedDrift;

// A timed run's HUD and the drift pops as a slide climbs the ladder and a wall ends it, then a
// level's HUD and the test ground.
TEST(RussianTexts, TheRunsPopsAndLevelsShowNoEnglish) {
    Game g;
    RussianCheck look(g);
    g.profile.WriteInt("language", 0);
    g.StartTrack(2);
    look.Check("timed run");
    PlayManager& man = *PlayManager::man;
    ScoreDrift& real = *man.dr;
    auto& drift = man.playerObj->Add<ScriptedDrift>();
    drift.vehicle = real.vehicle;
    drift.scoreText_drifting = real.scoreText_drifting;
    drift.Mult = real.Mult;
    drift.total_text_score = real.total_text_score;
    real.SetEnabled(false);
    man.dr = &drift;
    drift.drifting = true;
    g.Frames(240);
    look.Check("a slide at x3");
    Collision hit;
    hit.gameObject = g.engine.scenes().active()->FindWithTag("Wall");
    ASSERT_NE(hit.gameObject, nullptr);
    drift.OnCollisionEnter(hit);
    drift.drifting = false;
    g.Frames(1);
    look.Check("a combo lost");
    drift.drifting = true;
    g.Frames(60);
    drift.drifting = false;
    g.Frames(130);
    look.Check("a combo banked");
    for (const char* level : {"Level_City_FreeMode", "Level_Desert_TimeMode", "Level_Forest_OneSide"}) {
        g.engine.scenes().LoadScene(level);
        g.Frames(3);
        look.Check(level);
    }
    g.engine.scenes().LoadScene("TestGround");
    g.Frames(3);
    look.Check("test ground");
    EXPECT_EQ(look.faults(), "");
}

// The quick race's screens in turn, its purchases and levels, and the power-up store.
TEST(RussianTexts, TheQuickRaceShowsNoEnglish) {
    Game g;
    RussianCheck look(g);
    g.profile.WriteInt("language", 0);
    g.profile.WriteInt("TotalMoney", 877950);
    g.profile.WriteInt("car1_buy", 1);
    ASSERT_TRUE(g.engine.scenes().LoadScene("QuickRace"));
    g.Frames(2);
    look.Check("quick race menu");
    testing::Click(g, "Options");
    look.Check("quick race options");
    testing::Click(g, "options_panel/BackButtonMenu");
    testing::Click(g, "panel_menu/PlayButton");
    for (int car = 0; car < 6; ++car) {
        look.Check("quick race car " + std::to_string(car));
        testing::Click(g, "NextCar");
    }
    testing::Click(g, "NextCar");  // car 1, owned
    look.Check("quick race car owned");
    testing::Click(g, "NextCar");
    testing::Click(g, "buyButton");
    look.Check("quick race car purchase");
    testing::Click(g, "car_buy_answers/Not");
    testing::Click(g, "OpenLevels");
    look.Check("quick race levels");
    testing::Click(g, "LevelSelect_1");
    look.Check("quick race level modes");
    testing::Click(g, "BackCarSelect");
    testing::Click(g, "PrevCar");
    testing::Click(g, "playButton");
    look.Check("quick race modes");
    testing::Click(g, "SelectMode_2");
    for (int track = 0; track < 4; ++track) {
        look.Check("quick race track " + std::to_string(track));
        testing::Click(g, "NextTrack");
    }
    testing::Click(g, "NextTrack");
    testing::Click(g, "buy_button");
    look.Check("quick race track purchase");
    g.engine.scenes().LoadScene("PowerUpStore");
    g.Frames(2);
    look.Check("power-up store");
    EXPECT_EQ(look.faults(), "");
}

// The adverts of the whole house service: the banner and the countdown in the garage, an
// interstitial from its first frame to its end, and a rewarded video.
TEST(RussianTexts, TheAdvertsShowNoEnglish) {
    Game g;
    g.engine.SetAds(std::make_unique<HouseAdService>(g.engine));
    RussianCheck look(g);
    g.profile.WriteInt("language", 0);
    g.profile.WriteInt("OneGame", 1);
    g.OpenGarage();
    g.Frames(200);
    auto& house = dynamic_cast<HouseAdService&>(g.engine.ads());
    ASSERT_TRUE(house.banner() && house.banner()->activeInHierarchy());
    look.Check("garage with its banner");
    AdCountdown* countdown = g.engine.scenes().active()->FindObjectOfType<AdCountdown>();
    ASSERT_NE(countdown, nullptr);
    countdown->timer = 2.5f;
    g.Frame();
    look.Check("the countdown to an advert");
    countdown->timer = 180;
    g.Frame();
    ASSERT_TRUE(house.IsReady("video"));
    house.Show("video");
    look.Check("an interstitial's first frame");
    g.Frames(60);
    look.Check("an interstitial's countdown");
    g.Frames(60 * 5);
    look.Check("an interstitial to skip");
    g.Frames(60 * 8);
    look.Check("an interstitial's end");
    house.Close(ShowResult::Finished);
    g.Frames(60 * 3);
    house.Show("rewardedVideo");
    look.Check("a rewarded video's first frame");
    g.Frames(60 * 16);
    look.Check("a rewarded video watched");
    EXPECT_EQ(look.faults(), "");
}

}  // namespace
}  // namespace cs

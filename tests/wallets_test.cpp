// The wallets: seeding, display formats, spending below zero, saturation, developer keys.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/game_object.h"
#include "profile/diamonds.h"
#include "profile/energy.h"
#include "profile/money.h"
#include "profile/t_money.h"
#include "profile/total_coins.h"
#include "test_support.h"

namespace cs {
namespace {

using testing::TestEngine;

// On a fresh profile the stored 0 only means the key is absent. Once Money has started, the key
// holds 6000, and the text shows it with a thousands separator.
TEST(Money, SeedsTheStartingBalanceOnlyOnceItsComponentStarts) {
    TestEngine t;
    EXPECT_EQ(t.profile.ReadInt("TotalMoney"), 0) << "a fresh profile reads 0 before any wallet ran";
    Text* shown = nullptr;
    t.Load([&](Scene& s) {
        shown = &s.CreateObject("money_text").Add<Text>();
        s.CreateObject("Money").Add<Money>().money_text = *shown;
    });
    // The text is checked only after a frame has run, so the label is refreshed by a frame and not
    // by the write to the profile.
    t.Frames(1);
    EXPECT_EQ(t.profile.ReadInt("TotalMoney"), 6000);
    EXPECT_EQ(shown->text, "6,000");

    t.profile.WriteInt("TotalMoney", 250);  // any other writer shows within a frame
    t.Frames(1);
    EXPECT_EQ(shown->text, "250");
}

// Clearing drops every key checked here, a car purchase as well as the balance, and leaves the
// balance absent rather than 0 until a Money component starts again.
TEST(Money, ClearErasesTheProfileAndTheNextStartSeedsAgain) {
    TestEngine t;
    t.profile.WriteInt("car3_buy", 1);
    Money* money = nullptr;
    // Captures the pointer by reference, so a rebuild of the scene points it at the new component;
    // a pointer kept from before a reload must not be used.
    auto build = [&](Scene& s) { money = &s.CreateObject("Money").Add<Money>(); };
    t.Load(build);
    money->ClearMoney();
    EXPECT_FALSE(t.profile.Contains("car3_buy"));
    EXPECT_FALSE(t.profile.Contains("TotalMoney"));
    t.engine.scenes().LoadScene(0);
    EXPECT_EQ(t.profile.ReadInt("TotalMoney"), 6000);
}

// Covers both directions in one scene: a balance may go negative, while a sum past the int range
// stops at the limit.
TEST(Wallets, SpendingGoesBelowZeroAndSumsStopAtTheLimits) {
    TestEngine t;
    TotalCoins* coins = nullptr;
    Money* money = nullptr;
    Diamonds* diamonds = nullptr;
    t.Load([&](Scene& s) {
        coins = &s.CreateObject("coins").Add<TotalCoins>();
        money = &s.CreateObject("money").Add<Money>();
        diamonds = &s.CreateObject("diamonds").Add<Diamonds>();
    });
    EXPECT_EQ(coins->getCoinCount(), 0);
    coins->AddCoins(100);
    // 0 + 100 - 300 = -200: spending is neither refused nor clamped at zero.
    coins->deductCoins(300);
    EXPECT_EQ(coins->getCoinCount(), -200);

    // Money has already seeded 6000, so this sum passes INT_MAX by 6000 and has to saturate.
    money->AddMoney(INT_MAX);
    EXPECT_EQ(t.profile.ReadInt("TotalMoney"), INT_MAX) << "a reward past the limit must not wrap negative";
    // Taking away INT_MIN from 0 would give 2147483648, one more than an int holds, and INT_MIN
    // cannot be negated in an int either; the balance must end at INT_MAX.
    diamonds->CostDiamond(INT_MIN);
    EXPECT_EQ(diamonds->getDiamondCount(), INT_MAX);
}

// One row per member: the key it shows, and what its developer shortcuts do to the stored
// balance and to the text (a working copy, the shop's, does not follow the stored balance).
TEST(Wallets, EachMemberShowsItsKeyAndRunsItsShortcuts) {
    struct Case {
        const char* member;
        const char* key;
        // Creates the one component under test and wires it to one of the two labels; the other
        // label stays empty.
        std::function<void(Scene&, Text&, Text3D&)> add;
        Key press;
        int32_t stored;     // after the press, from 1000
        const char* shown;  // the text after the press and one more frame
    };
    // From 1000 the shortcuts give +10 (B) and -20 (N) diamonds, +1 (G) and -2 (H) energy, +1000
    // coins (G) and +1,000,000 (E) for T_Money, while E leaves Money alone. G serves two members,
    // so each row gets a scene with just one.
    const Case cases[] = {
        {"Money", "TotalMoney", [](Scene& s, Text& t, Text3D&) { s.CreateObject("w").Add<Money>().money_text = t; },
         Key::E, 1000, "1,000"},
        {"Diamonds add", "TotalDiamond",
         [](Scene& s, Text& t, Text3D&) { s.CreateObject("w").Add<Diamonds>().diamond_text = t; }, Key::B, 1010,
         "1,010"},
        {"Diamonds take", "TotalDiamond",
         [](Scene& s, Text& t, Text3D&) { s.CreateObject("w").Add<Diamonds>().diamond_text = t; }, Key::N, 980, "980"},
        {"Energy add", "TotalEnergy",
         [](Scene& s, Text& t, Text3D&) { s.CreateObject("w").Add<Energy>().energy_text = t; }, Key::G, 1001, "1,001"},
        {"Energy take", "TotalEnergy",
         [](Scene& s, Text& t, Text3D&) { s.CreateObject("w").Add<Energy>().energy_text = t; }, Key::H, 998, "998"},
        {"TotalCoins", "TotalCoins",
         [](Scene& s, Text&, Text3D& t3) { s.CreateObject("w").Add<TotalCoins>().coinsTxt = t3; }, Key::G, 2000,
         "2,000"},
        {"T_Money", "TotalMoney",
         [](Scene& s, Text& t, Text3D&) { s.CreateObject("w").Add<T_Money>().totalMoneyText = t; }, Key::E, 1001000,
         "1,000 $"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        TestEngine t;
        t.engine.settings().developerMode = true;
        // Stored before the scene loads, so the component starts from 1000; for Money an existing
        // key also prevents the 6000 seed.
        t.profile.WriteInt(c.key, 1000);
        Text* text = nullptr;
        Text3D* text3d = nullptr;
        t.Load([&](Scene& s) {
            text = &s.CreateObject("text").Add<Text>();
            text3d = &s.CreateObject("text3d").Add<Text3D>();
            c.add(s, *text, *text3d);
        });
        t.engine.input().KeyEvent(c.press, true);
        // The key is never released, yet the shortcut counts once over both frames; the second
        // frame lets the label catch up with the new balance.
        t.Frames(2);
        EXPECT_EQ(t.profile.ReadInt(c.key), c.stored);
        // Only the TotalCoins row writes to the 3D label, so an empty Text selects that one.
        EXPECT_EQ(text->text.empty() ? text3d->text : text->text, c.shown);
    }
}

// Loading a scene without TotalCoins must leave the static reference empty, not pointing at the
// destroyed component.
TEST(TotalCoins, StaticInstanceEmptiesWhenItsSceneGoes) {
    TestEngine t;
    t.engine.scenes().SetBuildList(
        {{"WithCoins", [](SceneBuilder& b) { b.scene().CreateObject("c").Add<TotalCoins>(); }},
         {"Empty", [](SceneBuilder&) {}}});
    t.engine.scenes().LoadScene(0);
    ASSERT_TRUE(TotalCoins::staticInstance);
    t.engine.scenes().LoadScene(1);
    EXPECT_FALSE(TotalCoins::staticInstance);
}

// The values straddle 50 and 51 and the first thousands separator; negative amounts and INT_MAX
// must format too.
TEST(T_Money, FormatsGroupsFrom51Up) {
    const std::pair<int, const char*> cases[] = {
        {0, "0 $"},
        {50, "50 $"},
        {51, "51 $"},
        {999, "999 $"},
        {1000, "1,000 $"},
        {12500, "12,500 $"},
        {1234567, "1,234,567 $"},
        {-40, "-40 $"},
        {INT_MAX, "2,147,483,647 $"},
    };
    for (const auto& [amount, shown] : cases) EXPECT_EQ(T_Money::Format(amount), shown) << amount;
}

TEST(T_Money, SetMoneyAddsToTheWorkingCopyAndStoresIt) {
    TestEngine t;
    t.profile.WriteInt("TotalMoney", 1000);
    T_Money* shop = nullptr;
    Text* shown = nullptr;
    t.Load([&](Scene& s) {
        shown = &s.CreateObject("money").Add<Text>();
        shop = &s.CreateObject("shop").Add<T_Money>();
        shop->totalMoneyText = *shown;
    });
    // No frame runs after this call, so SetMoney itself must update the copy, the profile and the
    // text: 1000 + 100 = 1100.
    shop->SetMoney(100);
    EXPECT_EQ(shop->GetMoney(), 1100);
    EXPECT_EQ(t.profile.ReadInt("TotalMoney"), 1100);
    EXPECT_EQ(shown->text, "1,100 $");
}

// Runs the same key presses in both modes; with developer mode off, both balances must still read
// 0.
TEST(DeveloperShortcuts, ActOnlyInDeveloperMode) {
    for (bool developer : {false, true}) {
        TestEngine t;
        t.engine.settings().developerMode = developer;
        t.Load([](Scene& s) {
            s.CreateObject("d").Add<Diamonds>();
            s.CreateObject("c").Add<TotalCoins>();
        });
        t.engine.input().KeyEvent(Key::B, true);
        t.engine.input().KeyEvent(Key::G, true);
        t.Frames(1);
        EXPECT_EQ(t.profile.ReadInt("TotalDiamond"), developer ? 10 : 0);
        EXPECT_EQ(t.profile.ReadInt("TotalCoins"), developer ? 1000 : 0);
        t.Frames(1);  // held keys do not repeat
        EXPECT_EQ(t.profile.ReadInt("TotalCoins"), developer ? 1000 : 0);
    }
}

}  // namespace
}  // namespace cs

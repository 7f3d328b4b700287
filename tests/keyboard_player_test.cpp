// The keyboard player: on Green Sweepers with the first car it throws the car into the first
// bend and banks a combo without touching a wall; it reacts only after its reaction time and
// never flips a key faster than a tap; the road it reads has its sides and turns the right
// way round; and the purchase plan carries money over from one purchase to the next.
#include <gtest/gtest.h>

#include "handling/keyboard_player.h"
#include "handling/purchase_plan.h"
#include "handling/track_drive.h"

namespace cs {
namespace {

TEST(KeyboardPlayer, BanksAComboThroughTheFirstBendOfGreenSweepersWithoutAWallHit) {
    TrackDriveOptions o;
    o.buildIndex = 1;
    o.car = 0;
    o.mode = 1;
    o.maxSeconds = 17;  // the first bend ends about 12 s in; a combo banks 2 s after the slide
    const TrackDriveResult r = DriveTrack(o);
    ASSERT_TRUE(r.loaded);
    ASSERT_FALSE(r.combos.empty()) << "no combo banked in " << r.runSeconds << " s";
    EXPECT_GE(r.combos.front().points, 300);
    EXPECT_EQ(r.combos.front().wallHitsBefore, 0);
    EXPECT_EQ(r.wallHits, 0);
}

// A straight road north; `xs` places the car's line of travel, and the player sees it.
TrackRoad StraightNorth() {
    std::vector<RoadPoint> points;
    for (int i = 0; i <= 100; ++i) points.push_back({{0, 0, 4.0f * static_cast<float>(i)}, 80, true, 7});
    return TrackRoad(points, false);
}

TEST(KeyboardPlayer, ReactsAfterItsReactionTimeAndHoldsEveryKeyForATap) {
    const TrackRoad road = StraightNorth();
    KeyboardPlayer::Style style;
    KeyboardPlayer player(road, style);
    CarView car;
    car.velocity = {0, 0, 15};
    std::vector<HeldKeys> keys;
    // On the line for half a second, then 4 m to its left: it steers right, late.
    for (int f = 0; f < 120; ++f) {
        car.position = {f < 30 ? 0.0f : -4.0f, 0, 0.25f * static_cast<float>(f)};
        keys.push_back(player.Decide(car));
    }
    const int reaction = static_cast<int>(style.reactionSeconds * 60);
    for (int f = 0; f < 30 + reaction; ++f) EXPECT_FALSE(keys[static_cast<size_t>(f)].right) << "frame " << f;
    bool steered = false;
    for (const HeldKeys& k : keys) steered = steered || k.right;
    EXPECT_TRUE(steered);
    // Every press and release of the steering keys lasts a tap at least.
    const int tap = static_cast<int>(style.tapSeconds * 60 + 0.5f);
    for (auto key : {&HeldKeys::left, &HeldKeys::right}) {
        int run = 1;
        bool first = true;  // the state it starts in has no press before it
        for (size_t f = 1; f < keys.size(); ++f) {
            if (keys[f].*key == keys[f - 1].*key) {
                ++run;
                continue;
            }
            if (!first) {
                EXPECT_GE(run, tap) << "a key state of " << run << " frames ending at frame " << f;
            }
            first = false;
            run = 1;
        }
    }
}

TEST(TrackRoad, ReadsItsSidesAndTurnsTheWayTheCarDrives) {
    // North 100 m, then a right-hand corner east.
    std::vector<RoadPoint> points;
    for (int i = 0; i <= 25; ++i) points.push_back({{0, 0, 4.0f * static_cast<float>(i)}, 80, true, 7});
    for (int i = 1; i <= 25; ++i) points.push_back({{4.0f * static_cast<float>(i), 0, 100}, 80, i < 10, 7});
    const TrackRoad road(points, false);
    const TrackRoad::Place right = road.Locate({3, 0, 50});
    EXPECT_NEAR(right.metres, 50, 0.1f);
    EXPECT_NEAR(right.offsetM, 3, 0.1f);  // east of a road heading north is its right
    EXPECT_NEAR(road.Locate({104, 0, 97}).offsetM, 3, 0.1f);
    EXPECT_NEAR(road.TurnDeg(80, 120), 90, 1);
    EXPECT_NEAR(road.TurnDeg(120, 80), -90, 1);
    EXPECT_TRUE(road.DriftAllowed(0, 130));
    EXPECT_FALSE(road.DriftAllowed(0, 180));
}

TEST(PurchasePlan, CarriesTheMoneyLeftOverIntoTheNextPurchase) {
    const std::vector<Purchase> order = PurchaseOrder({3000, 5000, 9000}, {2000, 4000, 6000, 8000});
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0].name, "car 1");
    EXPECT_EQ(order[1].name, "track 2");
    EXPECT_EQ(order[4].name, "track 4");
    struct Case {
        int money, reward;
        std::vector<int> runs;
    };
    for (const Case& c : {Case{1000, 1000, {4, 4, 9, 6, 8}},   // exact: nothing left over
                          Case{1000, 1500, {3, 3, 6, 4, 5}},   // 500 over after car 1 counts toward track 2
                          Case{60000, 1000, {0, 0, 0, 0, 0}},  // already rich
                          Case{1000, 0, {-1, -1, -1, -1, -1}}})
        EXPECT_EQ(RunsNeeded(order, c.money, c.reward), c.runs) << c.money << " $, " << c.reward << " a run";
}

}  // namespace
}  // namespace cs

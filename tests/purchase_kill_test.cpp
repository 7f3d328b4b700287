// A purchase, a claim or a run's pay is one batch: the game killed right after each write of
// a loop of every kind of sale, at random moments in it, or running on a disk that fills at
// each write, leaves a profile that is one of the loop's whole states (tools/purchase_trial.h;
// scripts/kill_trial.sh runs the long version). Before the shop, 208 of 456 such kill points
// left a player charged without the thing or holding it unpaid.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tools/purchase_trial.h"

namespace cs {
namespace {

namespace fs = std::filesystem;

struct PurchaseKills : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("countersteer-purchase-kill-" + std::to_string(::getpid()));
    void TearDown() override { fs::remove_all(dir); }
};

void ExpectNone(const purchase_loop::Trials& t) {
    EXPECT_GT(t.trials, 0);
    EXPECT_EQ(t.failures, 0) << (t.failed.empty() ? "" : t.failed.front());
}

TEST_F(PurchaseKills, AKillAfterAnyWriteLeavesAWholeState) {
    const purchase_loop::Trials t = purchase_loop::KillAfterEachWrite(dir);
    EXPECT_EQ(t.trials, static_cast<long>(purchase_loop::Steps().size()) - 1) << "one write a step but the owned one";
    ExpectNone(t);
}

TEST_F(PurchaseKills, RandomKillsLeaveAWholeState) { ExpectNone(purchase_loop::KillAtRandom(dir, 40, 7, 2000)); }

TEST_F(PurchaseKills, ADiskThatFillsAtAnyWriteLeavesAWholeStateInTheFile) {
    ExpectNone(purchase_loop::FillTheDiskAtEachWrite(dir));
}

// The check itself: a profile charged for a car it does not hold is no whole state.
TEST_F(PurchaseKills, TheCheckFindsAChargeWithoutItsGrant) {
    StderrLog log(false);
    ProfileStore store(log);
    store.OpenInMemory();
    purchase_loop::Seed(store);
    store.AddInt(keys::TotalMoney, -1000);  // car 1's price taken, the car not given
    const auto steps = purchase_loop::Steps();
    EXPECT_NE(purchase_loop::Check(store, steps, purchase_loop::States(steps)), "");
}

}  // namespace
}  // namespace cs

// The shop: every kind of offer the game makes, at an exact balance, one short, already owned
// and during a load; a purchase the disk cannot take stays whole in memory and out of the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/profile_keys.h"
#include "core/log.h"
#include "profile/shop.h"
#include "store/profile_store.h"

namespace cs {
namespace {

// A row's `granted` key has to rise from grantedTo - 1 to grantedTo when the offer is bought,
// because the test seeds the lower value first and reads the higher one back.
struct Case {
    const char* what;
    ShopOffer offer;
    std::string granted;  // a key the purchase sets
    int32_t grantedTo;
};

// Each sale repeats its granted key as the key that marks it owned. Where the grant is a level
// rather than a plain 1, the level follows, so the upgrade counts as owned at 3 and not at 2.
std::vector<Case> Offers() {
    const std::string car = keys::CarBought(2), part = keys::PartOwned(1, ItemType::Spoiler, 2);
    const std::string speed = keys::Speed(1);
    return {
        {"a garage car", ForSale(keys::TotalMoney, 3000, {{car, 1}}, car), car, 1},
        {"a tuning part",
         ForSale(keys::TotalMoney, 700, {{part, 3}, {keys::PartFitted(1, ItemType::Spoiler), 2}}, part, 3), part, 3},
        {"an upgrade level", ForSale(keys::TotalMoney, 1500, {{speed, 3}}, speed, 3), speed, 3},
        {"a nitrous", ForSale(keys::TotalCoins, 200, {{keys::NitrousCount, 3}}, keys::NitrousCount, 3),
         keys::NitrousCount, 3},
    };
}

// The steps share one store and run in a fixed order: Short and Busy must leave everything
// untouched, Bought then moves both the wallet and the grant, and Owned relies on that grant being
// there.
TEST(Shop, ChargesAndGrantsTogetherOrNeitherAtEveryBalance) {
    for (const Case& c : Offers()) {
        SCOPED_TRACE(c.what);
        const std::string& wallet = c.offer.currency;
        StderrLog log(false);
        ProfileStore store(log);
        store.OpenInMemory();
        // One below the goal, so the offer is not yet owned: the car starts at 0, the other three
        // rows at 2.
        store.WriteInt(c.granted, c.grantedTo - 1);

        // For the garage car this is 2999 against a price of 3000.
        store.WriteInt(wallet, c.offer.price - 1);
        EXPECT_EQ(Buy(store, c.offer), Sale::Short);
        EXPECT_EQ(store.ReadInt(wallet), c.offer.price - 1);
        EXPECT_EQ(store.ReadInt(c.granted), c.grantedTo - 1);

        // The wallet now covers the price exactly, so only the third argument can be the cause of
        // the refusal.
        store.WriteInt(wallet, c.offer.price);
        EXPECT_EQ(Buy(store, c.offer, true), Sale::Busy);
        EXPECT_EQ(store.ReadInt(wallet), c.offer.price);

        // The same balance without the busy flag goes through: 3000 - 3000 leaves 0, so an exact
        // balance is enough.
        EXPECT_EQ(Buy(store, c.offer), Sale::Bought);
        EXPECT_EQ(store.ReadInt(wallet), 0);
        EXPECT_EQ(store.ReadInt(c.granted), c.grantedTo);

        // The wallet is filled again so that the refusal comes from owning the item and not from
        // lack of money.
        store.WriteInt(wallet, c.offer.price);
        EXPECT_EQ(Buy(store, c.offer), Sale::Owned);
        EXPECT_EQ(store.ReadInt(wallet), c.offer.price);
    }
}

TEST(Shop, ARewardPaysEveryGrantAtOnceAndABadPriceSellsNothing) {
    StderrLog log(false);
    ProfileStore store(log);
    store.OpenInMemory();
    // A starting balance tells adding from setting: the grant of 500 marked true must end at 100 +
    // 500 = 600, while a grant without the mark sets its key.
    store.WriteInt(keys::TotalMoney, 100);
    EXPECT_EQ(
        Buy(store, Reward({{keys::achieve_distance, 1}, {keys::TotalKeys, 2, true}, {keys::TotalMoney, 500, true}})),
        Sale::Bought);
    EXPECT_EQ(store.ReadInt(keys::achieve_distance), 1);
    EXPECT_EQ(store.ReadInt(keys::TotalKeys), 2);
    EXPECT_EQ(store.ReadInt(keys::TotalMoney), 600);
    // The balance of 600 would cover any price this low, so Short here is the answer to the
    // negative price itself. Charging -5 would have raised the wallet to 605.
    EXPECT_EQ(Buy(store, ForSale(keys::TotalMoney, -5, {{keys::CarBought(3), 1}})), Sale::Short);
    EXPECT_EQ(store.ReadInt(keys::TotalMoney), 600);
    // Asks for the key itself, since a read value of 0 would not show whether the refused sale had
    // written it.
    EXPECT_FALSE(store.Contains(keys::CarBought(3)));
}

TEST(Shop, APurchaseTheDiskCannotTakeLeavesTheFileAsItWas) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's folder, and
    // the removal below clears what an earlier process with the same id left.
    const fs::path dir = fs::temp_directory_path() / ("countersteer-shop-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "profile.db").string();
    StderrLog log(false);
    {
        // This store lives in its own block so that it is closed, with 5000 in the file, before
        // the next one opens the same path.
        ProfileStore store(log);
        ASSERT_EQ(store.Open(path), ProfileStore::OpenResult::Ok);
        store.WriteInt(keys::TotalMoney, 5000);
    }
    {
        ProfileStore store(log);
        // The page limit stands in for a full disk: the filler below grows the file until a write
        // no longer fits.
        ASSERT_EQ(store.Open(path, {.maxPageCount = 8}), ProfileStore::OpenResult::Ok);
        const std::string big(1000, 'x');
        // Stops at the first write that is not saved; 200 rows of 1000 characters are the upper
        // bound.
        for (int i = 0; i < 200 && store.IsSaved(); ++i) store.WriteString("filler" + std::to_string(i), big);
        // Without this state the sale below would reach the file and the test would prove nothing.
        ASSERT_FALSE(store.IsSaved());
        int purchases = 0;
        store.SetOnPurchase([&] { ++purchases; });
        EXPECT_EQ(Buy(store, ForSale(keys::TotalMoney, 3000, {{keys::CarBought(1), 1}}, keys::CarBought(1))),
                  Sale::Bought);
        EXPECT_EQ(store.ReadInt(keys::TotalMoney), 2000);  // this run plays on with the car
        EXPECT_EQ(purchases, 0) << "a sale kept in memory only is nothing the browser could keep";
    }
    // A fresh store without the page limit sees only what the file holds: the 5000 of the first
    // block, not the 2000 left in memory.
    ProfileStore store(log);
    ASSERT_EQ(store.Open(path), ProfileStore::OpenResult::Ok);
    EXPECT_EQ(store.ReadInt(keys::TotalMoney), 5000);
    EXPECT_FALSE(store.Contains(keys::CarBought(1)));
    fs::remove_all(dir);
}

// The browser asks for storage it will not evict on the first sale for money: a reward, a
// free grant or a refused sale is no reason to.
TEST(Shop, OnlyASaleForMoneyThatReachedTheFileCountsAsAPurchase) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("countersteer-sale-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    StderrLog log(false);
    {
        ProfileStore store(log);
        ASSERT_EQ(store.Open((dir / "profile.db").string()), ProfileStore::OpenResult::Ok);
        int purchases = 0;
        store.SetOnPurchase([&] { ++purchases; });
        // The balance runs 3000, then 3500 after the reward, unchanged by the free car, and too
        // small for the 9000 one. The last sale at 3000 is therefore affordable and is the only
        // one to count.
        store.WriteInt(keys::TotalMoney, 3000);
        Buy(store, Reward({{keys::TotalMoney, 500, true}}));
        Buy(store, ForSale(keys::TotalMoney, 0, {{keys::CarBought(0), 1}}, keys::CarBought(0)));
        Buy(store, ForSale(keys::TotalMoney, 9000, {{keys::CarBought(2), 1}}, keys::CarBought(2)));
        EXPECT_EQ(purchases, 0);
        EXPECT_EQ(Buy(store, ForSale(keys::TotalMoney, 3000, {{keys::CarBought(1), 1}}, keys::CarBought(1))),
                  Sale::Bought);
        EXPECT_EQ(purchases, 1);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace cs

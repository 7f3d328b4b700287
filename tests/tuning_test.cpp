// Tuning and customisation: the parts shop and its keys, the part holders and selectors, the
// paint loaders, the upgrade panel, the customise windows' switching tables, and the whole
// flow in the real garage with its upgrades felt on the road.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "cars/car_catalog.h"
#include "cars/car_model.h"
#include "cars/car_template.h"
#include "cars/upgrade_tables.h"
#include "core/number_format.h"
#include "engine/collider.h"
#include "garage/game_scenes.h"
#include "handling/car_figures.h"
#include "race/upgrade_loader.h"
#include "run_game.h"
#include "test_support.h"
#include "tuning/car_sheet.h"
#include "tuning/color_loader.h"
#include "tuning/color_picker.h"
#include "tuning/customize_windows.h"
#include "tuning/part_holder.h"
#include "tuning/part_selector.h"
#include "tuning/t_shop.h"
#include "tuning/upgrade_system.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_settings.h"

namespace cs {
namespace {

using testing::TestEngine;

// The cast turns k into an unsigned index, so a negative k would become a huge one. Callers pass
// the number at the end of a paint button's name, such as 3 for SetColorRims_3 and 6 for
// SetColor_6.
Color PaintColorsForTest(int k) { return PaintColors()[static_cast<size_t>(k)]; }

// Records the clips played, in order.
class ClipLog final : public AudioDevice {
public:
    // Keeps the clip's name and drops the volume, so one vector comparison checks which sounds
    // played, their order and that no extra one slipped in.
    void PlayOneShot(const AudioClip& clip, float) override { clips.push_back(clip.name); }
    // All voices share the id 1, which is enough here because SetVoice and StopVoice ignore it.
    VoiceId StartVoice(const AudioClip&, float, float) override { return 1; }
    void SetVoice(VoiceId, float, float) override {}
    void StopVoice(VoiceId) override {}
    void SetPaused(bool) override {}
    bool paused() const override { return false; }
    void SetMasterVolume(float) override {}
    float masterVolume() const override { return 1; }
    // Grows for as long as the device lives and is never cleared. Tests that compare it build a
    // new ShopScene for each case, so their expected lists start from nothing.
    std::vector<std::string> clips;
};

// A shop with three designs of every kind, its wallet display and the purchase window.
struct ShopScene {
    TestEngine t;
    ClipLog* audio = nullptr;
    T_Shop* shop = nullptr;
    GameObject* offer = nullptr;

    ShopScene() {
        auto log = std::make_unique<ClipLog>();
        // The raw pointer has to be taken before the move below, which hands the device to the
        // engine and leaves log empty.
        audio = log.get();
        t.engine.SetAudio(std::move(log));
        t.Load([&](Scene& s) {
            auto& money = s.CreateObject("T_Money").Add<T_Money>();
            offer = &s.CreateObject("showOfferWindow");
            // Starts hidden, so a test that finds this window active knows that the refused
            // purchase opened it.
            offer->SetActive(false);
            money.showOfferWindow = *offer;
            shop = &s.CreateObject("shop").Add<T_Shop>();
            shop->shopWindow = s.CreateObject("shopWindow");
            auto& box = s.CreateObject("boxSound").Add<AudioSource>();
            // This name is what ClipLog records: "box" in an expected list means that this source
            // played.
            box.clip = {"box"};
            shop->boxSound = box;
            for (const PartKind& kind : PartKinds()) {
                // The reference matters: filling a copy would leave the shop's own shelf without
                // prices and locks.
                PartShelf& shelf = shop->Stock(kind);
                // Indexed by design: design 1 costs 500 and design 2 costs 900, while 3 is the
                // first index outside the table.
                shelf.prices = {0, 500, 900};
                // The locks run parallel to the prices, so locks[d] belongs to design d. The
                // purchase test looks up the lock to check in this way.
                for (int d = 0; d < 3; ++d) shelf.locks.push_back(s.CreateObject("lock"));
            }
        });
        // Lets the loaded components go through a first frame before a test writes to the profile
        // or buys something.
        t.Frames(1);
    }
    // BuyItem takes no arguments and sells what these three fields describe, so they are set
    // before the window opens. Nothing is checked here, which lets a test offer a design, a kind
    // or a car that the shop must refuse.
    void Offer(int car, ItemType kind, int design) {
        shop->carID = car;
        shop->itemType = kind;
        shop->itemID = design;
        shop->ShowWindow(true);
    }
    // Reads the stored balance, not the wallet display, so it shows what a purchase really wrote.
    int money() { return t.profile.ReadInt("TotalMoney"); }
};

// The owned key joins car, kind and design (3Body2), the fitted key car and kind (3BodyID). The
// spelling varies: the front bumper has an underscore before ID, and Sidepanels is stored as
// SidePanels. The strings are written out because keys built by the code under test could not
// reveal a changed name, and a changed name would lose what a saved profile holds.
TEST(T_Shop, APurchaseWritesTheGamesKeysForThatCarOnlyAndPlaysItsKindsSounds) {
    const struct {
        int car;
        ItemType kind;
        int design;
        const char *owned, *fitted;
        // In playing order. Body and Mirror sound "buy" before "box", while the front bumper and
        // the side panels sound "box" alone.
        std::vector<std::string> clips;
    } cases[] = {
        {3, ItemType::Body, 2, "3Body2", "3BodyID", {"buy", "box"}},
        {0, ItemType::BumperF, 1, "0BumperF1", "0BumperF_ID", {"box"}},
        {0, ItemType::Sidepanels, 1, "0SidePanels1", "0SidePanelsID", {"box"}},
        {5, ItemType::Mirror, 2, "5Mirror2", "5MirrorID", {"buy", "box"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        ShopScene s;
        // The shop refuses a sale for a car that is not owned, so without this key the purchase
        // would not happen.
        s.t.profile.WriteInt("car" + std::to_string(c.car) + "_buy", 1);
        s.t.profile.WriteInt("TotalMoney", 900);  // exactly the price of design 2, more than design 1's
        // Taken after the set-up writes and before the offer, so the difference computed below
        // holds just the keys that the offer and the purchase added. TotalMoney exists already, so
        // its new value does not count as a new key.
        const std::vector<std::string> keysBefore = s.t.profile.Keys();
        const std::set<std::string> before(keysBefore.begin(), keysBefore.end());
        s.Offer(c.car, c.kind, c.design);
        s.shop->BuyItem();
        EXPECT_EQ(s.t.profile.ReadInt(c.owned), 3);
        EXPECT_EQ(s.t.profile.ReadInt(c.fitted), c.design);
        // For design 2 this is 900 - 900 = 0, so a balance equal to the price must be enough. For
        // design 1 it is 900 - 500 = 400.
        EXPECT_EQ(s.money(), 900 - s.shop->PriceOf(c.kind, c.design));
        EXPECT_EQ(s.audio->clips, c.clips);
        // No frame has run since BuyItem, so the window and the lock below must be switched off
        // within the call itself.
        EXPECT_FALSE(s.shop->shopWindow->activeSelf());
        EXPECT_FALSE(s.shop->shelf(c.kind)->locks[static_cast<size_t>(c.design)]->activeSelf());
        // Nothing else was written: no other car's, kind's or design's key.
        std::set<std::string> written;
        for (const std::string& key : s.t.profile.Keys())
            if (!before.count(key)) written.insert(key);
        // Comparing whole sets catches a missing key as well as an extra one, such as a key of car
        // 0 written when car 3 was the buyer.
        EXPECT_EQ(written, (std::set<std::string>{c.owned, c.fitted}));
    }
}

// The balance of 499 is one short of design 1's price of 500. Both kinds are refused in the same
// way except for the sound: the rims play "error" and the rear bumper stays silent.
TEST(T_Shop, AShortBalanceBuysNothingOpensTheOfferAndSoundsOnlyForTheKindsWithShopSounds) {
    for (ItemType kind : {ItemType::Ring, ItemType::BumperR}) {
        ShopScene s;
        s.t.profile.WriteInt("car0_buy", 1);
        s.t.profile.WriteInt("TotalMoney", 499);
        s.Offer(0, kind, 1);
        s.shop->BuyItem();
        EXPECT_EQ(s.money(), 499);
        // Stricter than reading the value: a key written with 0 would fail here too.
        EXPECT_FALSE(s.t.profile.Contains(keys::PartOwned(0, kind, 1)));
        EXPECT_TRUE(s.offer->activeSelf());
        // The purchase window gives way to the offer, so the two are not open together.
        EXPECT_FALSE(s.shop->shopWindow->activeSelf());
        EXPECT_EQ(s.audio->clips,
                  kind == ItemType::Ring ? std::vector<std::string>{"error"} : std::vector<std::string>{});
    }
}

// All the offers run on one profile, so a wrong charge anywhere would show in a later check. The
// first purchase leaves 5000 - 900 = 4100, and the balance must stay there to the end.
TEST(T_Shop, ChargesOnceAndNeverForABadOfferOrACarNotOwned) {
    ShopScene s;
    s.t.profile.WriteInt("car0_buy", 1);
    s.t.profile.WriteInt("TotalMoney", 5000);
    s.Offer(0, ItemType::Spoiler, 2);
    s.shop->BuyItem();
    s.shop->BuyItem();  // a second press: the window is closing, the offer is gone
    EXPECT_EQ(s.money(), 4100);
    // Opens the window again, so that the refusal below comes from the design being owned and not
    // from a closed window.
    s.Offer(0, ItemType::Spoiler, 2);
    s.shop->BuyItem();  // owned already: never sold twice
    EXPECT_EQ(s.money(), 4100);
    s.Offer(0, ItemType::Spoiler, 3);  // beyond the price table
    s.shop->BuyItem();
    // The cast makes a value that is not a known kind. The sale has to stop before a price is
    // taken or a key is written for it.
    s.Offer(0, static_cast<ItemType>(7), 1);  // no such kind
    s.shop->BuyItem();
    s.Offer(4, ItemType::Spoiler, 1);  // car 4 is not owned
    s.shop->BuyItem();
    EXPECT_EQ(s.money(), 4100);
    EXPECT_FALSE(s.t.profile.Contains("4Spoiler1"));
    // The window ends closed after a refused offer as well, so a bad offer does not stay on the
    // screen.
    EXPECT_FALSE(s.shop->shopWindow->activeSelf());
}

// ---- holders and paint ------------------------------------------------------------------

TEST(PartHolders, RimsHideGroupsZeroToFiveThenShowTheChosenOneAndAnEmptyEntryShowsNoPart) {
    TestEngine t;
    PartHolder* rings = nullptr;
    PartHolder* body = nullptr;
    // Written before the scene loads, because the holder takes its design from the profile when it
    // starts. The rings keep the default carID, and the key it leads to is that of car 0.
    t.profile.WriteInt("0RingID", 4);
    t.Load([&](Scene& s) {
        GameObject& car = s.CreateObject("car");
        rings = &car.Add<PartHolder>(*FindPartKind(ItemType::Ring));
        // One group more than the 0 to 5 that the holder hides, with two objects in each to show
        // that a whole group is switched together.
        rings->designs.resize(7);
        for (size_t g = 0; g < 7; ++g)
            for (int wheel = 0; wheel < 2; ++wheel)
                rings->designs[g].push_back(s.CreateObject("Ring_" + std::to_string(g)));
        body = &car.Add<PartHolder>(*FindPartKind(ItemType::Body));
        // Nothing is stored for the body of car 2, so this holder starts with design 0.
        body->carID = 2;
        // The empty first entry still counts as design 0, which keeps BodyKit_1 at index 1 and
        // BodyKit_2 at index 2.
        body->designs = {{}, {s.CreateObject("BodyKit_1")}, {s.CreateObject("BodyKit_2")}};
    });
    t.Frames(1);
    // This wants both wheels on and hidden() wants both off, so a group that is switched halfway
    // satisfies neither.
    auto shown = [&](size_t group) {
        return rings->designs[group][0]->activeSelf() && rings->designs[group][1]->activeSelf();
    };
    auto hidden = [&](size_t group) {
        return !rings->designs[group][0]->activeSelf() && !rings->designs[group][1]->activeSelf();
    };
    // Group 4 is the stored one. The other five were active when created, so the holder itself
    // must have hidden them.
    for (size_t g = 0; g < 6; ++g) EXPECT_EQ(shown(g), g == 4) << g;
    EXPECT_TRUE(shown(6)) << "the game never hides rim group 6";
    rings->Fit(1);
    EXPECT_TRUE(shown(1) && hidden(4));
    // 11 lies past the seven groups and -1 before them. The check on the index has to come before
    // the hiding, or a bad value would leave the car without rims.
    rings->Fit(11);
    rings->Fit(-1);
    EXPECT_TRUE(shown(1)) << "an index outside the groups does nothing";
    for (const std::vector<Ref<GameObject>>& kit : body->designs)
        for (const Ref<GameObject>& o : kit)
            EXPECT_FALSE(o->activeSelf()) << "design 0 is the empty entry: no body kit";
    body->Fit(2);
    EXPECT_TRUE(body->designs[2][0]->activeSelf());
    // Choosing the empty entry must still hide the kit fitted before it, although there is nothing
    // new to show.
    body->Fit(0);
    EXPECT_FALSE(body->designs[2][0]->activeSelf());
}

// At start-up a bad index falls back to design 0, unlike a call to Fit, which ignores one. Design
// 0 is switched off and design 1 on beforehand, so both checks would fail if the stored 42 were
// merely skipped.
TEST(PartHolders, AStoredDesignOutsideTheTableFitsDesignZero) {
    TestEngine t;
    PartHolder* spoiler = nullptr;
    t.profile.WriteInt("0SpoilerID", 42);
    t.Load([&](Scene& s) {
        spoiler = &s.CreateObject("car").Add<PartHolder>(*FindPartKind(ItemType::Spoiler));
        spoiler->designs = {{s.CreateObject("Spoiler_0")}, {s.CreateObject("Spoiler_1")}};
        spoiler->designs[0][0]->SetActive(false);
        spoiler->designs[1][0]->SetActive(true);
    });
    t.Frames(1);
    EXPECT_TRUE(spoiler->designs[0][0]->activeSelf());
    EXPECT_FALSE(spoiler->designs[1][0]->activeSelf());
}

// The car's number ends the key: CarColor2 holds the body paint of car 2 and CarColorRims2 its rim
// paint. With five colours loaded, a stored 3 gives Rgb(40, 0, 0). The values 9, 7 and -5 lie
// outside the list and leave the material as it was, as a missing key does.
TEST(PaintLoaders, BodyAndRimsTakeAStoredColourInTheirListAndIgnoreOthers) {
    const struct {
        const char* key;
        int stored;  // -1: never painted
        bool repainted;
    } cases[] = {{"CarColor2", 3, true},   {"CarColor2", 9, false},    {"CarColor2", 7, false},
                 {"CarColor2", -1, false}, {"CarColorRims2", 3, true}, {"CarColorRims2", -5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        TestEngine t;
        auto mat = std::make_shared<Material>();
        // This colour is not in the list below, so an untouched material cannot be mistaken for a
        // painted one.
        mat->color = Color::Rgb(1, 2, 3);
        const std::vector<Color> colors = {Color::Rgb(10, 0, 0), Color::Rgb(20, 0, 0), Color::Rgb(30, 0, 0),
                                           Color::Rgb(40, 0, 0), Color::Rgb(50, 0, 0)};  // 5 of the 8 indices
        // A -1 in the table means that no key is written at all, whereas -5 is really stored, to
        // try a negative index.
        if (c.stored >= -5 && c.stored != -1) t.profile.WriteInt(c.key, c.stored);
        t.Load([&](Scene& s) {
            GameObject& car = s.CreateObject("car");
            const bool rims = std::string(c.key).find("Rims") != std::string::npos;
            // The two loaders are different types, so one branch is cast to their shared base to
            // give the conditional expression a single type. The fields below are then set through
            // that base.
            PaintLoader& loader = rims ? static_cast<PaintLoader&>(car.Add<ColorLoaderRims>()) : car.Add<ColorLoader>();
            loader.Colors = colors;
            loader.mat = mat;
            loader.CarID = "2";
        });
        t.Frames(1);
        EXPECT_EQ(mat->color, c.repainted ? colors[3] : Color::Rgb(1, 2, 3));
    }
}

// The test names no car and never hands the loader to the picker. The picker has to fall back to
// car 0 and find the loader through the object tagged Player, where it sits on a child. The
// loader's own Colors stay empty, so the expected paint can come only from the picker's palette.
TEST(ColorPicker, StoresUnderCarZeroWhenCarIdWasNeverWrittenAndPaintsThePlayersLoader) {
    TestEngine t;
    ColorPicker* picker = nullptr;
    auto mat = std::make_shared<Material>();
    t.Load([&](Scene& s) {
        GameObject& car = s.CreateObject("car");
        car.tag = "Player";
        auto& loader = s.CreateObject("model", car).Add<ColorLoader>();
        loader.mat = mat;
        picker = &s.CreateObject("picker").Add<ColorPicker>();
        picker->Colors = {Color::Rgb(0, 0, 1), Color::Rgb(0, 0, 2)};
    });
    picker->SetColor(1);
    picker->SetColor(2);  // outside the palette
    // Still 1 after the second call: index 2 is one past the two colours, so it must be neither
    // stored nor painted.
    EXPECT_EQ(t.profile.ReadInt("CarColor0"), 1);
    EXPECT_EQ(mat->color, Color::Rgb(0, 0, 2));
}

// ---- upgrades ---------------------------------------------------------------------------

struct UpgradePanel {
    TestEngine t;
    UpgradeSystem* u = nullptr;
    UpgradePanel() {
        t.Load([&](Scene& s) {
            GameObject& panel = s.CreateObject("upgrade_panel");
            u = &panel.Add<UpgradeSystem>();
            u->upgradeMenu = panel;
            // The list holds the addresses of the component's own fields, so the single assignment
            // in the loop links all eight texts.
            for (Ref<Text>* text :
                 {&u->SpeedTXT, &u->BrakeTXT, &u->EnginetorqueTXT, &u->EngineRPMTXT, &u->speedPriceText,
                  &u->brakePriceText, &u->enginetorquePriceText, &u->enginerpmPriceText})
                *text = s.CreateObject("text").Add<Text>();
            // Indexed by the current level: speedPrice[0] = 100 buys level 1, and all five levels
            // cost 1500 together. The other kinds ask 1500 for the first level and 1 for later
            // ones, so the amount charged tells which level the code started from.
            u->speedPrice = {100, 200, 300, 400, 500};
            u->brakePrice = u->enginetorquePrice = u->enginerpmPrice = {1500, 1, 1, 1, 1};
        });
        // Cars 0 and 2 are owned and car 4 is not, which the tests below rely on. SetCar is left
        // unwritten, so the panel begins with car 0.
        t.profile.WriteInt("car0_buy", 1);
        t.profile.WriteInt("car2_buy", 1);
        t.Frames(1);
    }
};

// Runs through one profile in order. Car 0 spends all of its 1500 on one brake level, then car 2
// buys five speed levels for 100 + 200 + 300 + 400 + 500 = 1500 out of 2000. The remaining 500
// would cover any of the speed prices, so the sixth press is refused because of the level and not
// for lack of money.
TEST(UpgradeSystem, TextsLevelsAndPricesFromAFreshProfileToCompleted) {
    UpgradePanel p;
    UpgradeSystem& u = *p.u;
    EXPECT_EQ(u.SpeedTXT->text, "0 / 5");
    EXPECT_EQ(u.brakePriceText->text, "1,500 $");
    p.t.profile.WriteInt("TotalMoney", 1500);
    u.BrakeUpgrade();  // exactly the price
    EXPECT_EQ(p.t.profile.ReadInt("TotalMoney"), 0);
    EXPECT_EQ(u.BrakeTXT->text, "1 / 5") << "the frame of the purchase";
    p.t.Frames(1);
    EXPECT_EQ(u.BrakeTXT->text, "1 / 5") << "and from the next frame on";

    p.t.profile.WriteInt("SetCar", 2);
    p.t.profile.WriteInt("TotalMoney", 2000);
    // The panel follows SetCar, and this frame lets it change over to car 2 before a button is
    // pressed.
    p.t.Frames(1);
    // No frame runs between the presses, so a purchase must raise the stored level at once for the
    // next press to be charged the next price.
    for (int i = 0; i < 5; ++i) u.SpeedUpgrade();
    EXPECT_EQ(u.speedPriceText->text, "Completed");
    EXPECT_EQ(p.t.profile.ReadInt("TotalMoney"), 500);
    u.SpeedUpgrade();  // a sixth
    EXPECT_EQ(p.t.profile.ReadInt("TotalMoney"), 500);
    EXPECT_EQ(p.t.profile.ReadInt("Speed2"), 5);
    // The levels are kept per car: buying for car 2 must not leave a key for car 0.
    EXPECT_FALSE(p.t.profile.Contains("Speed0"));
    p.t.profile.WriteInt("SetCar", 0);
    p.t.Frames(1);
    EXPECT_EQ(u.SpeedTXT->text, "0 / 5") << "car 0 shows its own level";
}

// A stored level is brought into the range 0 to 5 before use. 9 counts as complete and sells
// nothing, while -3 counts as 0, so the next brake purchase costs the first price and stores 1,
// not -2.
TEST(UpgradeSystem, AStoredLevelOutsideTheRangeOrACarNotOwnedBuysNothing) {
    UpgradePanel p;
    UpgradeSystem& u = *p.u;
    p.t.profile.WriteInt("TotalMoney", 10000);
    p.t.profile.WriteInt("Speed0", 9);
    p.t.profile.WriteInt("Brake0", -3);
    p.t.Frames(1);
    EXPECT_EQ(u.speedPriceText->text, "Completed");
    EXPECT_EQ(u.BrakeTXT->text, "0 / 5");
    u.SpeedUpgrade();
    EXPECT_EQ(p.t.profile.ReadInt("TotalMoney"), 10000);
    u.BrakeUpgrade();
    EXPECT_EQ(p.t.profile.ReadInt("Brake0"), 1);
    p.t.profile.WriteInt("SetCar", 4);  // not owned
    p.t.Frames(1);
    u.EngineRPMUpgrade();
    EXPECT_FALSE(p.t.profile.Contains("EngineRPM4"));
    // The brake level is the one charge in this test. The 8500 left would cover the first price
    // for car 4 too, so ownership is what stops that sale.
    EXPECT_EQ(p.t.profile.ReadInt("TotalMoney"), 10000 - 1500);
}

// ---- the customise windows --------------------------------------------------------------

struct Windows {
    TestEngine t;
    CustomizeWindows* w = nullptr;
    // The map is ordered by name, which makes Shown() list the objects alphabetically. The
    // expected strings below depend on that order.
    std::map<std::string, GameObject*> objects;
    Windows() {
        t.Load([&](Scene& s) {
            w = &s.CreateObject("windows").Add<CustomizeWindows>();
            // Files the object under its name and links the same object to the component's field,
            // so a test can look at by name what the component switches through the field.
            auto make = [&](Ref<GameObject>& field, const char* name) {
                objects[name] = &s.CreateObject(name);
                field = *objects[name];
            };
            make(w->color_panel, "color_panel");
            make(w->color_rims_panel, "color_rims_panel");
            make(w->back_tuning, "back_tuning");
            make(w->customize_btn, "customize_btn");
            make(w->color_btn, "color_btn");
            make(w->color_rims_btn, "color_rims_btn");
            make(w->upgrade_btn, "upgrade_btn");
            make(w->upgrade_panel, "upgrade_panel");
            make(w->next_car, "next_car");
            make(w->prev_car, "prev_car");
            make(w->speed_upgrade_panel, "speed_upgrade_panel");
            make(w->brake_upgrade_panel, "brake_upgrade_panel");
            make(w->enginerpm_upgrade_panel, "enginerpm_upgrade_panel");
            make(w->enginetorque_upgrade_panel, "enginetorque_upgrade_panel");
            make(w->speed_ok, "speed_ok");
            make(w->brake_ok, "brake_ok");
            make(w->enginerpm_ok, "enginerpm_ok");
            make(w->enginetorque_ok, "enginetorque_ok");
        });
        // Customising opens only for an owned car, so car 0 must be owned before the operations
        // are tried.
        t.profile.WriteInt("car0_buy", 1);
        t.Frames(1);
    }
    // The objects shown, by name, all of them set to `shown` first.
    std::string Shown() {
        std::string out;
        // A space follows every name, the last one included, which is why the expected strings end
        // in a space.
        for (const auto& [name, o] : objects)
            if (o->activeSelf()) out += name + " ";
        return out;
    }
    void SetAll(bool shown) {
        for (auto& [name, o] : objects) o->SetActive(shown);
    }
};

// Two opposite starts reveal all that an operation does. A name in both lists is switched on, a
// name in neither is switched off, and a name in the second list alone is left as it was. Back,
// for example, shows next_car, hides color_btn and does not touch speed_ok.
TEST(CustomizeWindows, EachOperationSwitchesTheGamesObjects) {
    const struct {
        const char* operation;
        // A pointer to a member function, so one loop can run all the operations on the component.
        void (CustomizeWindows::*call)();
        const char* fromHidden;  // what is shown after it, starting with everything hidden
        const char* fromShown;   // and starting with everything shown
    } cases[] = {
        {"ShowCustomize", &CustomizeWindows::ShowCustomize, "back_tuning color_btn color_rims_btn upgrade_btn ",
         "back_tuning brake_ok brake_upgrade_panel color_btn color_panel color_rims_btn color_rims_panel enginerpm_ok "
         "enginerpm_upgrade_panel enginetorque_ok enginetorque_upgrade_panel speed_ok speed_upgrade_panel upgrade_btn "
         "upgrade_panel "},
        {"Back", &CustomizeWindows::Back, "customize_btn next_car prev_car ",
         "brake_ok brake_upgrade_panel customize_btn enginerpm_ok enginerpm_upgrade_panel enginetorque_ok "
         "enginetorque_upgrade_panel next_car prev_car speed_ok speed_upgrade_panel "},
        {"ShowColorPanel", &CustomizeWindows::ShowColorPanel, "color_panel color_rims_btn upgrade_btn ",
         "back_tuning brake_ok color_panel color_rims_btn customize_btn enginerpm_ok enginerpm_upgrade_panel "
         "enginetorque_ok enginetorque_upgrade_panel next_car prev_car speed_ok upgrade_btn "},
        {"ShowColorRimsPanel", &CustomizeWindows::ShowColorRimsPanel, "color_btn color_rims_panel upgrade_btn ",
         "back_tuning brake_ok color_btn color_panel color_rims_panel customize_btn enginerpm_ok "
         "enginerpm_upgrade_panel "
         "enginetorque_ok enginetorque_upgrade_panel next_car prev_car speed_ok upgrade_btn "},
        {"ShowUpgradePanel", &CustomizeWindows::ShowUpgradePanel, "color_btn color_rims_btn upgrade_panel ",
         "back_tuning color_btn color_rims_btn customize_btn enginerpm_upgrade_panel enginetorque_upgrade_panel "
         "next_car "
         "prev_car upgrade_panel "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // A new scene for each operation, so what one leaves behind cannot affect the next.
        Windows w;
        w.SetAll(false);
        (w.w->*c.call)();
        EXPECT_EQ(w.Shown(), c.fromHidden);
        w.SetAll(true);
        (w.w->*c.call)();
        EXPECT_EQ(w.Shown(), c.fromShown);
    }
}

// The ids begin at 1 for speed, and 3 is the engine's rpm. A valid choice hides the panel and the
// mark of the one before it. An id outside the range must keep the last choice on the screen and
// not clear it.
TEST(CustomizeWindows, ShowModificationShowsOneKindAndItsMarkOrChangesNothing) {
    Windows w;
    w.SetAll(false);
    w.w->ShowModification(3);
    EXPECT_EQ(w.Shown(), "enginerpm_ok enginerpm_upgrade_panel ");
    w.w->ShowModification(1);
    EXPECT_EQ(w.Shown(), "speed_ok speed_upgrade_panel ");
    for (int id : {0, 5, -1}) {
        w.w->ShowModification(id);
        EXPECT_EQ(w.Shown(), "speed_ok speed_upgrade_panel ") << id;
    }
}

TEST(CustomizeWindows, PaintRepaintsTheCarsSharedMaterialAndStoresItOnlyForAnOwnedCarInThePalette) {
    Windows w;
    for (int car = 0; car < 3; ++car) {
        // Indexed by car number, so painting car 2 needs three entries in both lists.
        w.w->body_cars_material.push_back(std::make_shared<Material>());
        w.w->rims_cars_material.push_back(std::make_shared<Material>());
    }
    // Six colours: index 5 is the last valid one and gives Rgb(6, 0, 0), and index 6 is the first
    // outside.
    w.w->Colors = {Color::Rgb(1, 0, 0), Color::Rgb(2, 0, 0), Color::Rgb(3, 0, 0),
                   Color::Rgb(4, 0, 0), Color::Rgb(5, 0, 0), Color::Rgb(6, 0, 0)};
    w.t.profile.WriteInt("car2_buy", 1);
    w.t.profile.WriteInt("SetCar", 2);
    w.t.Frames(1);
    w.w->SetColor(5);
    w.w->SetColorRims(1);
    EXPECT_EQ(w.t.profile.ReadInt("CarColor2"), 5);
    EXPECT_EQ(w.t.profile.ReadInt("CarColorRims2"), 1);
    EXPECT_EQ(w.w->body_cars_material[2]->color, Color::Rgb(6, 0, 0));
    EXPECT_EQ(w.w->rims_cars_material[2]->color, Color::Rgb(2, 0, 0));
    w.w->SetColor(6);  // outside the palette
    EXPECT_EQ(w.t.profile.ReadInt("CarColor2"), 5);
    w.t.profile.WriteInt("SetCar", 1);  // not owned
    w.t.Frames(1);
    // Car 1 has its materials and colour 0 is in the palette, so ownership alone is what refuses
    // this paint.
    w.w->SetColor(0);
    EXPECT_FALSE(w.t.profile.Contains("CarColor1"));
    // When it is allowed, this call hides customize_btn, so finding the button still active shows
    // that the call did nothing.
    w.w->ShowCustomize();
    EXPECT_TRUE(w.objects["customize_btn"]->activeSelf()) << "customising stays closed for a car not owned";
}

// ---- the garage ------------------------------------------------------------------------

struct Garage : ::testing::Test {
    TestEngine t;
    // The scenes must be registered before Open can load the garage by its index.
    void SetUp() override { RegisterGameScenes(t.engine.scenes()); }
    // Builds the garage anew from what the profile holds, so calling it a second time stands in
    // for a restart of the game.
    void Open() {
        ASSERT_TRUE(t.engine.scenes().LoadScene(0));
        t.Frames(1);
    }
    // Looked up on each call, because a reference kept across Open would still mean the scene
    // loaded before.
    Scene& scene() { return *t.engine.scenes().active(); }
    GameObject& object(const std::string& name) {
        GameObject* o = scene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Takes the parents into account: an object that is switched on itself still counts as hidden
    // while the panel or the car it belongs to is off.
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    // Insists that the button is visible, so a test cannot take a path closed to the player. A
    // failed ASSERT leaves only this function: the press is skipped and the calling test goes on.
    void click(const std::string& name) {
        ASSERT_TRUE(shown(name)) << name << " is hidden";
        object(name).Get<Button>()->Press();
        t.Frames(1);
    }
    // The profile is written before the garage opens, so the garage starts with the car already
    // owned. A test that needs more keys from the start writes them before calling this.
    void OwnCarZeroWithMoney(int money) {
        t.profile.WriteInt("car0_buy", 1);
        t.profile.WriteInt("TotalMoney", money);
        Open();
    }
};

TEST_F(Garage, AFreshCarShowsDesignZeroOfEveryKindWithEveryLockShown) {
    OwnCarZeroWithMoney(0);
    // The locks count as shown only while their panel is open, so the test goes in through the
    // buttons first.
    click("customize_btn");
    click("tuning_btn");
    for (const char* design :
         {"Ring_0", "Mirror_0", "Spoiler_0", "FrontBumper_0", "RearBumper_0", "SidePanel_0", "BodyKit_0"})
        EXPECT_TRUE(shown(design)) << design;
    for (const char* design : {"Ring_5", "Spoiler_2", "BodyKit_1"}) EXPECT_FALSE(shown(design)) << design;
    for (const char* lock : {"ringLocks_0", "ringLocks_5", "mirrorLocks_0", "bumper_r_Locks_2", "BodyLocks_0"})
        EXPECT_TRUE(shown(lock)) << lock << ": design 0 is fitted but not owned";
    EXPECT_EQ(object("BodyPriceTexts_2").Get<Text>()->text, "5,250 $");
    EXPECT_EQ(object("totalMoneyText").Get<Text>()->text, "0 $");
}

// A locked design appears on the car and opens the offer, but nothing is stored for it. An owned
// design is stored at once. When the car model is built again it goes by the stored keys alone, so
// the body returns to design 0 while spoiler 1 stays.
TEST_F(Garage, ALockedDesignIsPreviewedAndOfferedAnOwnedOneFittedAndThePreviewEndsWithTheCarModel) {
    OwnCarZeroWithMoney(10000);
    // The same value that a purchase writes under the owned key. The garage is open already, so
    // ownership has to be looked up when the design is selected.
    t.profile.WriteInt("0Spoiler1", 3);
    click("customize_btn");
    click("tuning_btn");
    T_Shop& shop = *scene().FindObjectOfType<T_Shop>();
    click("SelectBody_2");
    EXPECT_TRUE(shown("BodyKit_2")) << "on the car at once";
    EXPECT_TRUE(shown("shopWindow"));
    EXPECT_EQ(shop.itemType, ItemType::Body);
    EXPECT_EQ(shop.itemID, 2);
    EXPECT_EQ(object("offerPrice").Get<Text>()->text, "5,250 $");
    click("SelectSpoiler_1");  // owned: fitted, stored, free, and the open window closes
    EXPECT_EQ(t.profile.ReadInt("0SpoilerID"), 1);
    EXPECT_EQ(t.profile.ReadInt("TotalMoney"), 10000);
    EXPECT_FALSE(shown("shopWindow"));
    EXPECT_TRUE(shown("BodyKit_2")) << "the preview stays while the car model lives";
    // next_car is hidden while customising, so both levels of windows have to be closed before
    // changing cars.
    click("CloseTuning");
    click("back_tuning");
    click("next_car");
    click("prev_car");  // the car model starts again
    EXPECT_TRUE(shown("BodyKit_0"));
    EXPECT_TRUE(shown("Spoiler_1"));
}

TEST_F(Garage, CustomisingIsForOwnedCarsAndNextLeavesIt) {
    t.profile.WriteInt("TotalMoney", 10000);
    Open();
    EXPECT_FALSE(shown("customize_btn")) << "car 0 is for sale";
    // Called on the component directly, because the button that leads here is hidden and click()
    // would refuse it. The operations have to check ownership for themselves.
    object("MenuScript").Get<CustomizeWindows>()->ShowCustomize();
    object("MenuScript").Get<CustomizeWindows>()->ShowTuning();
    t.Frames(1);
    EXPECT_FALSE(shown("color_btn"));
    EXPECT_FALSE(shown("tuning_panel"));
    click("unlock_car_btn");
    click("BuyCar");
    click("customize_btn");
    EXPECT_TRUE(shown("color_btn"));
    EXPECT_FALSE(shown("next_car"));
    EXPECT_FALSE(shown("customize_btn"));
    click("color_btn");
    EXPECT_TRUE(shown("color_panel"));
    // Going on to the modes with the paint panel open must close customising altogether. Coming
    // back then shows the plain garage, with next_car and customize_btn and without back_tuning.
    click("next_mode_btn");
    EXPECT_TRUE(shown("panel_mode"));
    EXPECT_FALSE(shown("color_panel"));
    EXPECT_FALSE(shown("color_btn"));
    click("back_garage_btn");
    EXPECT_TRUE(shown("next_car"));
    EXPECT_TRUE(shown("customize_btn"));
    EXPECT_FALSE(shown("back_tuning"));
}

// The stats panel showed the factory figures while the garage's bars showed the upgraded
// ones: both show the car as it drives now.
TEST_F(Garage, TheFiguresPanelShowsTheTopSpeedWithItsUpgradesAsTheCarDrives) {
    t.profile.WriteInt("Speed0", 3);
    OwnCarZeroWithMoney(0);
    click("customize_btn");
    click("tuning_btn");
    click("details_btn");
    t.Frames(1);
    // The levels add up and do not compound: 1 + 3 x 0.04 = 1.12, where compounding would give
    // about 1.125.
    const float drives = CarCatalog(0).topSpeedKmh * 1.12f;  // three levels of 4%
    EXPECT_EQ(object("speed_tex").Get<Text>()->text, " " + FormatSingle(drives));
}

// The clicks paint the materials and store the indices. The materials are then recoloured by hand,
// so after the second Open the right colours can come only from the profile.
TEST_F(Garage, RimPaintSurvivesARestartAsBodyPaintDoes) {
    OwnCarZeroWithMoney(0);
    // Copies of the colours, taken before anything is painted, because the materials themselves
    // are about to change.
    const Color stockBody = CarBodyMaterial(0)->color, stockRims = CarRimMaterial(0)->color;
    click("customize_btn");
    click("color_rims_btn");
    click("SetColorRims_3");
    // Reachable straight from the rims panel, which leaves this button shown.
    click("color_btn");
    click("SetColor_6");
    const Color rims = PaintColorsForTest(3), body = PaintColorsForTest(6);
    // A new process starts with every material in its stock colour.
    object("Car_0/Body/Paint").Get<MeshRenderer>()->material->color = Color::Rgb(1, 1, 1);
    object("Car_0/Wheel_FL/Rims/Ring_0/Hub").Get<MeshRenderer>()->material->color = Color::Rgb(1, 1, 1);
    Open();
    EXPECT_EQ(object("Car_0/Body/Paint").Get<MeshRenderer>()->material->color, body);
    EXPECT_EQ(object("Car_0/Wheel_FL/Rims/Ring_0/Hub").Get<MeshRenderer>()->material->color, rims);
    CarBodyMaterial(0)->color = stockBody;  // the paint is process-wide: leave it as found
    CarRimMaterial(0)->color = stockRims;
}

// ---- on the road ------------------------------------------------------------------------

// Car 0 on a plain ten kilometres across, with the garage's upgrade tables and the stored
// levels of the car chosen in the garage.
struct Road {
    TestEngine t;
    VehicleController* car = nullptr;
    explicit Road(const std::map<std::string, int>& levels) {
        // The settings are one instance for the whole process, so values left by an earlier test
        // would change how this car drives.
        VehicleSettings::Instance().Reset();
        // The levels go into the profile before the scene loads, so they are there when the car's
        // upgrade loader starts.
        for (const auto& [key, level] : levels) t.profile.WriteInt(key, level);
        t.Load([](Scene& s) {
            GameObject& ground = s.CreateObject("Ground");
            auto& box = ground.Add<BoxCollider>();
            box.size = {10000, 2, 10000};
            // The box is 2 high and centred at -1, which puts its top at height 0, where the car
            // is placed.
            box.center = {0, -1, 0};
            GameObject& templ = CreateCarTemplate(s, 0);
            ApplyUpgradeTables(templ.Add<UpgradeLoader>(), 0);
            templ.SetActive(false);
            // The ground reaches from -5000 to 5000, so the car starts 200 inside one edge with
            // 9800 of plain ahead towards positive z.
            s.Instantiate(templ, {0, 0, -4800}, {});
        });
        for (GameObject* o : t.engine.scenes().active()->FindGameObjectsWithTag("Player"))
            car = o->Get<VehicleController>();
        // The tests set the throttle directly, which takes effect through this drive input.
        t.engine.input().drive.active = true;
    }
    // Holds full throttle at 60 frames a second, so 45 seconds are 2700 frames. It returns the
    // peak and not the last speed, so a dip at the end does not matter.
    float FastestIn(float seconds) {
        t.engine.input().drive.throttle = 1;
        float fastest = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            t.Frames(1);
            fastest = std::max(fastest, car->currentSpeed());
        }
        return fastest;
    }
    // Measures in a straight line from the point where braking begins. Both loops are capped, at
    // 60 and 20 seconds of frames, so a car that never reaches the speed or never stops cannot
    // hang the test. Anything at or below 0.5 km/h counts as standing.
    float StopFrom(float kmh) {
        t.engine.input().drive.throttle = 1;
        for (int i = 0; i < 3600 && car->currentSpeed() < kmh; ++i) t.Frames(1);
        const Vec3 start = car->transform().position();
        t.engine.input().drive.throttle = -1;
        for (int i = 0; i < 1200 && car->currentSpeed() > 0.5f; ++i) t.Frames(1);
        return Distance(start, car->transform().position());
    }
};

// Each run gets its own Road, with its own profile and reset settings, so the levels are the one
// difference between runs. The results are compared with the stock car and not with fixed figures,
// which leaves room for changes to the car itself.
TEST(UpgradesOnTheRoad, ATopSpeedLevelMakesTheCarFasterAndABrakeLevelStopsItShorter) {
    const float stock = Road({}).FastestIn(45);
    const float two = Road({{"Speed0", 2}}).FastestIn(45);
    const float otherCar = Road({{"Speed1", 5}}).FastestIn(45);
    EXPECT_GT(two, stock + 8) << "two levels of 4% each on car 0's top speed";
    EXPECT_NEAR(otherCar, stock, 0.5f) << "another car's levels change nothing";
    const float stockStop = Road({}).StopFrom(100), firmStop = Road({{"Brake0", 1}}).StopFrom(100),
                topStop = Road({{"Brake0", 5}}).StopFrom(100);
    EXPECT_LT(firmStop, stockStop - 1);
    // Five brake levels have to take at least 15% off the stock distance: 40 m would have to drop
    // below 34 m.
    EXPECT_LT(topStop, 0.85f * stockStop);
    std::printf("top speed %.1f / %.1f km/h, stop from 100 km/h %.1f / %.1f / %.1f m\n", stock, two, stockStop,
                firmStop, topStop);
}

// ---- the end-to-end scripts -------------------------------------------------------------

std::vector<double> TopSpeeds(const std::string& output) {
    std::vector<double> speeds;
    // The group captures digits and points only, so the number ends at whatever follows it.
    // Matches are collected in the order printed, and the test below relies on that order.
    const std::regex line(R"(top_speed:Car_0 = ([0-9.]+))");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        speeds.push_back(std::stod((*it)[1]));
    return speeds;
}

// Two runs of the game share one profile file: the first buys, the second starts from what was
// saved. The first prints the top speed once, the second in the garage and then on track 1. Both
// later figures must beat the first, so the upgrade has to be saved and also reach the car that
// drives.
TEST(TuningScripts, WhatIsBoughtInTheGarageIsStillThereAfterARestartInTheGarageAndOnTrackOne) {
    // The process id keeps test runs going on at the same time from sharing a profile.
    const auto dir = std::filesystem::temp_directory_path() / ("cs_tuning_" + std::to_string(::getpid()));
    // A directory left under the same process id would start the game with old purchases.
    std::filesystem::remove_all(dir);
    const std::string profile = (dir / "profile.db").string();
    std::string bought, restarted;
    ASSERT_EQ(testing::RunScriptFile(profile, "tuning_buy.txt", bought), 0) << bought;
    ASSERT_EQ(testing::RunScriptFile(profile, "tuning_restart.txt", restarted), 0) << restarted;
    const std::vector<double> before = TopSpeeds(bought), after = TopSpeeds(restarted);
    // Asserted and not merely expected, because the indexing below would read past the end of a
    // shorter list.
    ASSERT_EQ(before.size(), 1u) << bought;
    ASSERT_EQ(after.size(), 2u) << restarted;
    EXPECT_GT(after[0], before[0]) << "in the garage";
    EXPECT_GT(after[1], before[0]) << "on track 1";
    std::filesystem::remove_all(dir);
}

// ---- the Figures panel's sheet ----------------------------------------------------------

// The sheet's sprint is worked out, not driven: it must stay near what the car does on the
// plain, stock and with the engine upgrades that change it most.
TEST(CarSheetFigures, TheSprintIsWithinATwentiethOfTheCarOnThePlainStockAndUpgraded) {
    struct Levels {
        const char* what;
        UpgradeLevels levels;
        float torque, rpm;  // the upgrade tables' shares at those levels
    };
    // The second level is the engine's torque and the third its rpm. The two shares must match
    // what the upgrade tables give at level 5, or the sheet and the driven car would be compared
    // with different engines.
    const Levels cases[] = {
        {"stock", {}, 1, 1}, {"torque 5", {0, 5, 0, 0}, 1.30f, 1}, {"rpm 5", {0, 0, 5, 0}, 1, 1.25f}};
    for (int car = 0; car < kCarCount; ++car)
        for (const Levels& c : cases) {
            SCOPED_TRACE(std::string(CarCatalog(car).name) + ", " + c.what);
            DriveFigures now = FactoryFigures(CarCatalog(car));
            // The sheet is given figures scaled by hand, while the driven car gets the levels and
            // works through its own upgrades. The two sides therefore reach the sprint time by
            // separate ways.
            now.engineTorqueNm *= c.torque;
            now.maxEngineRpm *= c.rpm;
            const float worked = SheetOf(CarCatalog(car), now).zeroTo100Seconds;
            const float driven = ZeroTo100Seconds(car, c.levels);
            // The tolerance is relative: a driven sprint of 8 seconds allows 0.4 either way.
            EXPECT_NEAR(worked, driven, 0.05f * driven);
        }
}

}  // namespace
}  // namespace cs

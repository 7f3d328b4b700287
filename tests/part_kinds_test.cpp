// A part kind is one row of data and a mesh function: a kind the game does not have, an
// exhaust made here and nowhere else, goes on a car, is sold through the shop, is stored
// under its own keys and is named for scripts the way the seven are.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "cars/car_model.h"
#include "core/fields.h"
#include "engine/scene.h"
#include "tests/test_support.h"
#include "tuning/part_holder.h"
#include "tuning/part_selector.h"
#include "tuning/t_shop.h"

namespace cs {
namespace {

using testing::TestEngine;

// A tail pipe under the rear, longer with each design, in the car's paint.
void ExhaustMeshes(const CarLook& car, const std::vector<GameObject*>& designs) {
    for (size_t d = 0; d < designs.size(); ++d) {
        auto mesh = std::make_shared<Mesh>();
        meshes::AppendBox(*mesh, {0.4f, 0.2f, -car.halfLength - 0.1f},
                          {0.1f, 0.1f, 0.2f + 0.1f * static_cast<float>(d)});
        auto& look = designs[d]->Add<MeshRenderer>();
        look.mesh = mesh;
        look.material = car.paint;
    }
}

const PartKind kExhaust{.type = static_cast<ItemType>(kItemTypeCount),
                        .keys = {"Exhaust", "ExhaustID"},
                        .holderType = "T_Exhaust",
                        .selectorType = "T_ExhaustSelection",
                        .selectOp = "SelectExhaust",
                        .designField = "exhausts",
                        .fieldPerDesign = false,
                        .locksField = "exhaustLocks",
                        .priceTextsField = "exhaustPriceTexts",
                        .slotName = "Exhausts",
                        .designName = "Exhaust",
                        .prices = {0, 400, 700},
                        .shopSounds = true,
                        .onWheels = false,
                        .hiddenBeforeFit = 0,
                        .mesh = &ExhaustMeshes};

// Every scene field of a component as (field, index, object path).
std::set<std::tuple<std::string, int, std::string>> FieldsOf(const Component& c) {
    struct Collect final : FieldVisitor {
        std::set<std::tuple<std::string, int, std::string>> out;
        void Field(std::string_view name, int index, const GameObject* object, FieldKind) override {
            if (object) out.insert({std::string(name), index, object->path()});
        }
    } collect;
    c.VisitFields(collect);
    return collect.out;
}

// Car 0 with the exhaust added, its selector and a shop that sells it.
struct ExhaustGarage {
    TestEngine t;
    GameObject* car = nullptr;
    PartHolder* holder = nullptr;
    PartSelector* selector = nullptr;
    T_Shop* shop = nullptr;

    ExhaustGarage() {
        t.profile.WriteInt("car0_buy", 1);
        t.profile.WriteInt("TotalMoney", 1000);
        t.Load([this](Scene& s) {
            car = &s.CreateObject("Car_0");
            AttachCarModel(*car, 0);
            AttachPart(*car, 0, kExhaust);
            shop = &s.CreateObject("shop").Add<T_Shop>();
            shop->shopWindow = s.CreateObject("shopWindow");
            PartShelf& shelf = shop->Stock(kExhaust);
            for (int d = 0; d < 3; ++d) shelf.locks.push_back(s.CreateObject("exhaustLocks_" + std::to_string(d)));
            selector = &s.CreateObject("Exhaust_row").Add<PartSelector>(kExhaust);
            selector->tShop = *shop;
        });
        t.Frames(1);
        holder = selector->holder();
    }
    bool shown(const std::string& path) { return car->FindChild(path)->activeSelf(); }
};

TEST(PartKinds, ARowAddedByATestIsFittedSoldStoredAndNamedLikeTheGamesOwn) {
    ExhaustGarage g;
    ASSERT_NE(g.holder, nullptr) << "the selector finds the holder of its own kind";
    EXPECT_EQ(&g.holder->kind(), &kExhaust);
    EXPECT_EQ(PartKinds().size(), 7u) << "the game's table is untouched";

    // On the car: its slot, its designs with design 0 shown, each with something to show.
    for (int d = 0; d < 3; ++d) {
        const std::string design = "Exhausts/Exhaust_" + std::to_string(d);
        ASSERT_NE(g.car->FindChild(design), nullptr) << design;
        EXPECT_EQ(g.shown(design), d == 0) << design;
        EXPECT_NE(g.car->FindChild(design)->Get<MeshRenderer>(), nullptr) << design;
    }
    EXPECT_TRUE(g.shown("Spoilers/Spoiler_0")) << "the seven are still there";

    // Named for scripts: type names, fields and objects all come from the row.
    EXPECT_STREQ(g.holder->typeName(), "T_Exhaust");
    EXPECT_STREQ(g.selector->typeName(), "T_ExhaustSelection");
    const auto holderFields = FieldsOf(*g.holder);
    const std::set<std::tuple<std::string, int, std::string>> exhausts = {{"exhausts", 0, "Car_0/Exhausts/Exhaust_0"},
                                                                          {"exhausts", 1, "Car_0/Exhausts/Exhaust_1"},
                                                                          {"exhausts", 2, "Car_0/Exhausts/Exhaust_2"}};
    EXPECT_EQ(holderFields, exhausts);
    EXPECT_TRUE(FieldsOf(*g.shop).count({"exhaustLocks", 2, "exhaustLocks_2"}));

    // Bought through the shop: a preview, the offer at the row's price, one sale.
    EXPECT_TRUE(g.shop->shelf(kExhaust.type)->locks[2]->activeSelf());
    g.selector->Select(2);
    EXPECT_TRUE(g.shown("Exhausts/Exhaust_2"));
    EXPECT_FALSE(g.shown("Exhausts/Exhaust_0"));
    EXPECT_TRUE(g.shop->shopWindow->activeSelf());
    EXPECT_EQ(g.shop->PriceOf(kExhaust.type, 2), 700);
    const std::vector<std::string> before = g.t.profile.Keys();
    g.shop->BuyItem();
    g.shop->BuyItem();  // the window has closed: no second charge
    EXPECT_EQ(g.t.profile.ReadInt("TotalMoney"), 300);
    EXPECT_EQ(g.t.profile.ReadInt("0Exhaust2"), 3);
    EXPECT_EQ(g.t.profile.ReadInt("0ExhaustID"), 2);
    EXPECT_FALSE(g.shop->shelf(kExhaust.type)->locks[2]->activeSelf());
    std::vector<std::string> after = g.t.profile.Keys();
    EXPECT_EQ(after.size(), before.size() + 2) << "only its two keys are new";

    // Stored: the car model starting again fits the bought design; a copy of the car keeps
    // its kind.
    g.t.engine.scenes().LoadScene(0);
    g.t.Frames(1);
    EXPECT_TRUE(g.shown("Exhausts/Exhaust_2"));
    EXPECT_FALSE(g.shown("Exhausts/Exhaust_0"));
    GameObject& copy = g.car->scene().Instantiate(*g.car, {5, 0, 0}, {});
    bool copied = false;
    for (const auto& c : copy.components())
        if (auto* h = dynamic_cast<const PartHolder*>(c.get())) copied |= &h->kind() == &kExhaust;
    EXPECT_TRUE(copied);
}

}  // namespace
}  // namespace cs

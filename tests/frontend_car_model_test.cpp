// The procedural garage cars: seven different models, every part slot and design, shared paint.
#include <gtest/gtest.h>

#include <set>

#include "cars/car_model.h"
#include "core/math.h"
#include "tests/test_support.h"

namespace cs {
namespace {

struct Bounds {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    void Add(Vec3 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
};

Bounds BodyBounds(const GameObject& car) {
    Bounds b;
    std::vector<MeshRenderer*> renderers;
    car.FindChild("Body")->GetAllInChildren(renderers);
    for (MeshRenderer* r : renderers) {
        const Mat4 m = r->transform().localToWorld();
        for (const auto& v : r->mesh->vertices)
            b.Add(car.transform.InverseTransformPoint(m.TransformPoint(v.position)));
    }
    return b;
}

class CarModelTest : public ::testing::Test {
protected:
    GameObject& Car(int index, bool withWheels = false) {
        GameObject& car = scene->CreateObject("Car_" + std::to_string(index));
        if (withWheels)
            for (const char* name : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}) {
                GameObject& w = scene->CreateObject(name, car);
                const bool left = name[7] == 'L', front = name[6] == 'F';
                w.transform.localPosition = {left ? -0.8f : 0.8f, 0.33f, front ? 1.3f : -1.3f};
            }
        AttachCarModel(car, index);
        return car;
    }
    void SetUp() override {
        scene = &t.Load([](Scene&) {});
    }
    testing::TestEngine t;
    Scene* scene = nullptr;
};

TEST_F(CarModelTest, SevenModelsDifferInShapeAndPaint) {
    std::set<std::tuple<int, int, int>> shapes;
    std::set<const Material*> paints;
    for (int i = 0; i < kCarModelCount; ++i) {
        const Bounds b = BodyBounds(Car(i));
        const float length = b.hi.z - b.lo.z, width = b.hi.x - b.lo.x, height = b.hi.y - b.lo.y;
        EXPECT_NEAR(length, 4.3f, 0.45f) << i;
        EXPECT_NEAR(width, 1.7f, 0.25f) << i;
        EXPECT_GT(height, 0.9f) << i;
        shapes.insert({static_cast<int>(length * 20), static_cast<int>(height * 20), static_cast<int>(width * 50)});
        paints.insert(CarBodyMaterial(i).get());
    }
    EXPECT_EQ(shapes.size(), 7u);
    EXPECT_EQ(paints.size(), 7u);
}

TEST_F(CarModelTest, ShadowStandInLiesOnTheGroundUnderTheWheelsAndCoversTheBody) {
    for (bool withWheels : {false, true}) {
        GameObject& car = Car(2, withWheels);
        const Bounds body = BodyBounds(car);
        GameObject* patch = car.FindChild("ShadowStandIn");
        ASSERT_NE(patch, nullptr);
        const auto* look = patch->Get<MeshRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(look->material->shadowStandIn);
        EXPECT_TRUE(look->material->transparent);
        EXPECT_FALSE(look->castShadows);
        auto inCar = [&](const MeshRenderer& r) {
            Bounds b;
            const Mat4 m = r.transform().localToWorld();
            for (const auto& v : r.mesh->vertices)
                b.Add(car.transform.InverseTransformPoint(m.TransformPoint(v.position)));
            return b;
        };
        const Bounds b = inCar(*look);
        const Bounds tire = inCar(*car.FindChild("Wheel_FL/Tire")->Get<MeshRenderer>());
        // Flat, a few centimetres above the tires' contact, wider and longer than the body.
        EXPECT_NEAR(b.hi.y - b.lo.y, 0, 1e-4f);
        EXPECT_GT(b.lo.y, tire.lo.y);
        EXPECT_LT(b.lo.y, tire.lo.y + 0.06f);
        EXPECT_LT(b.lo.x, body.lo.x);
        EXPECT_GT(b.hi.x, body.hi.x);
        EXPECT_LT(b.lo.z, body.lo.z);
        EXPECT_GT(b.hi.z, body.hi.z);
    }
}

TEST_F(CarModelTest, EveryPartKindHasItsDesignsWithTheFirstShown) {
    GameObject& car = Car(3, true);
    ASSERT_EQ(PartKinds().size(), 7u);
    for (const PartKind& kind : PartKinds()) {
        const std::string slotPath = kind.onWheels ? std::string("Wheel_RL/") + kind.slotName : kind.slotName;
        GameObject* slot = car.FindChild(slotPath);
        ASSERT_NE(slot, nullptr) << slotPath;
        for (int d = 0; d < kind.designCount(); ++d) {
            GameObject* design = slot->FindChild(PartDesignName(kind, d));
            ASSERT_NE(design, nullptr) << PartDesignName(kind, d);
            EXPECT_EQ(design->activeSelf(), d == 0) << PartDesignName(kind, d);
            std::vector<MeshRenderer*> looks;
            design->GetAllInChildren(looks, true);
            EXPECT_FALSE(looks.empty()) << PartDesignName(kind, d) << " has nothing to show";
        }
    }
}

TEST_F(CarModelTest, SelectingADesignShowsOnlyThatOneOnEveryWheel) {
    GameObject& car = Car(1, true);
    SelectPartDesign(car, *FindPartKind(ItemType::Ring), 2);
    SelectPartDesign(car, *FindPartKind(ItemType::Spoiler), 1);
    for (const char* wheel : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}) {
        EXPECT_TRUE(car.FindChild(std::string(wheel) + "/Rims/Ring_2")->activeSelf());
        EXPECT_FALSE(car.FindChild(std::string(wheel) + "/Rims/Ring_0")->activeSelf());
    }
    EXPECT_TRUE(car.FindChild("Spoilers/Spoiler_1")->activeSelf());
    EXPECT_FALSE(car.FindChild("Spoilers/Spoiler_0")->activeSelf());
    SelectPartDesign(car, *FindPartKind(ItemType::Spoiler), 7);  // outside the table: nothing changes
    EXPECT_TRUE(car.FindChild("Spoilers/Spoiler_1")->activeSelf());
}

TEST_F(CarModelTest, PaintIsSharedByEveryCopyOfAModel) {
    GameObject& a = Car(4);
    GameObject& copy = scene->Instantiate(a, {10, 0, 0}, {});
    GameObject& other = Car(5);
    auto paintOf = [](GameObject& car) { return car.FindChild("Body/Paint")->Get<MeshRenderer>()->material; };
    EXPECT_EQ(paintOf(a), paintOf(copy));
    EXPECT_EQ(paintOf(a), CarBodyMaterial(4));
    EXPECT_NE(paintOf(a), paintOf(other));
    const Color before = CarBodyMaterial(4)->color;
    CarBodyMaterial(4)->color = Color::Rgb(10, 200, 10);
    EXPECT_EQ(paintOf(copy)->color, Color::Rgb(10, 200, 10));
    CarBodyMaterial(4)->color = before;
    EXPECT_EQ(a.FindChild("Wheel_FL/Rims/Ring_0/Hub")->Get<MeshRenderer>()->material, CarRimMaterial(4));
}

TEST_F(CarModelTest, WheelsFollowTheVehiclesWheelObjectsOrAreMadeWhenMissing) {
    GameObject& driven = Car(0, true);
    EXPECT_NE(driven.FindChild("Wheel_FL/Tire"), nullptr);
    // The body stands on the ground the wheels stand on: above it, never floating.
    EXPECT_GE(BodyBounds(driven).lo.y, 0.0f);
    EXPECT_LT(BodyBounds(driven).lo.y, 0.25f);

    GameObject& bare = Car(2);
    GameObject* wheel = bare.FindChild("Wheel_RR");
    ASSERT_NE(wheel, nullptr);
    EXPECT_NEAR(wheel->transform.localPosition.y, -0.35f, 0.01f);
    EXPECT_GT(wheel->transform.localPosition.x, 0.6f);
    EXPECT_LT(wheel->transform.localPosition.z, -1.0f);
    EXPECT_NE(wheel->FindChild("Tire"), nullptr);
    // An index outside the garage falls back to the first car.
    GameObject& fallback = Car(99);
    EXPECT_EQ(fallback.FindChild("Body/Paint")->Get<MeshRenderer>()->material, CarBodyMaterial(0));
}

}  // namespace
}  // namespace cs

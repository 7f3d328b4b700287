// The procedural garage cars: seven different models, every part slot and design, shared paint,
// their cost in triangles, parts that sit on their bodies, lamps and brakes that behave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "cars/brake_lights.h"
#include "cars/car_model.h"
#include "core/math.h"
#include "tests/test_support.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/wheel_collider.h"

namespace cs {
namespace {

// Starts inside out, with lo far above hi, so the first point added sets both corners. Left empty
// it stays inside out and its size comes out hugely negative.
struct Bounds {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    void Add(Vec3 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
};

// Measures what hangs under "Body", without wheels or fitted parts. Each vertex goes to the world
// and back into the car's frame, so the result does not depend on where the car stands.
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

// Every triangle of the renderers under `root` (shown or not), in the car's frame.
struct Triangle {
    Vec3 a, b, c, normal;  // normal: the one stored on its first corner
};
// Corners keep the order in which the mesh lists them, so a caller can work out from them which
// way a face is wound.
std::vector<Triangle> TrianglesUnder(const GameObject& car, const GameObject& root) {
    std::vector<MeshRenderer*> renderers;
    root.GetAllInChildren(renderers, true);
    std::vector<Triangle> out;
    for (const MeshRenderer* r : renderers) {
        const Mat4 m = r->transform().localToWorld();
        auto at = [&](uint32_t i) {
            return car.transform.InverseTransformPoint(m.TransformPoint(r->mesh->vertices[i].position));
        };
        const auto& idx = r->mesh->indices;
        // The bound i + 2 skips an incomplete triple at the end and copes with an empty index
        // list, where a size minus two would wrap around.
        for (size_t i = 0; i + 2 < idx.size(); i += 3)
            out.push_back({at(idx[i]), at(idx[i + 1]), at(idx[i + 2]), r->mesh->vertices[idx[i]].normal});
    }
    return out;
}

// The shortest distance from p to triangle abc.
float DistanceToTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Finds which part of the triangle is nearest to p: a corner, an edge or the face. The values
    // d1 to d6 measure how far p lies along ab and ac as seen from a, b and c in turn, and the
    // first region that fits returns.
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    // Behind a along both edges, so no point of the triangle is nearer than a itself; the tests
    // for b and c work the same way from their own corners.
    if (d1 <= 0 && d2 <= 0) return Distance(p, a);
    const Vec3 bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return Distance(p, b);
    // vc is zero or less when p lies beyond edge ab. The fraction d1 / (d1 - d3) then places the
    // nearest point on it: with ab 2 long and p 0.5 along it, d1 is 1 and d3 is -3, which gives
    // 1/4 of the way from a to b.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return Distance(p, a + ab * (d1 / (d1 - d3)));
    const Vec3 cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return Distance(p, c);
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return Distance(p, a + ac * (d2 / (d2 - d6)));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return Distance(p, b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6))));
    // Reached only when p lies over the face itself. The three values are then the weights of the
    // corners, and dividing by their sum makes them add up to 1.
    const float denom = 1 / (va + vb + vc);
    return Distance(p, a + ab * (vb * denom) + ac * (vc * denom));
}

class CarModelTest : public ::testing::Test {
protected:
    // The wheel objects have to exist before the model is attached, since it dresses those it
    // finds and makes its own when there are none.
    GameObject& Car(int index, bool withWheels = false) {
        GameObject& car = scene->CreateObject("Car_" + std::to_string(index));
        if (withWheels)
            for (const char* name : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}) {
                GameObject& w = scene->CreateObject(name, car);
                // In a name such as "Wheel_FL" the character at 6 tells front from rear and the
                // one at 7 left from right. Left lies at negative x and front at positive z.
                const bool left = name[7] == 'L', front = name[6] == 'F';
                w.transform.localPosition = {left ? -0.8f : 0.8f, 0.33f, front ? 1.3f : -1.3f};
            }
        AttachCarModel(car, index);
        return car;
    }
    void SetUp() override {
        // The fixture is built anew for each test, so each starts from an empty scene and cars
        // made by one test never meet those of another.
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
        // Sizes are sorted into steps, 0.05 for length and height and 0.02 for width, so cars must
        // differ visibly and not by rounding. A length of 4.32 becomes 86 and 4.36 becomes 87. Two
        // cars that agree in all three leave fewer than seven entries.
        shapes.insert({static_cast<int>(length * 20), static_cast<int>(height * 20), static_cast<int>(width * 50)});
        // Materials are compared by address: two models with equal colours still count as two,
        // while one shared material would count once.
        paints.insert(CarBodyMaterial(i).get());
    }
    EXPECT_EQ(shapes.size(), 7u);
    EXPECT_EQ(paints.size(), 7u);
}

TEST_F(CarModelTest, ShadowStandInLiesOnTheGroundUnderTheWheelsAndCoversTheBody) {
    // Both ways of getting wheels are tried because the ground lies at different heights: given
    // wheels have their centres at 0.33, made ones about 0.35 below the car's origin.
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
        // The lowest point of the tire stands for the ground here, as the scene has none of its
        // own.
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
        // Parts that go on wheels have a slot under each wheel, the others one slot directly under
        // the car. One wheel is enough here; the next test goes round all four.
        const std::string slotPath = kind.onWheels ? std::string("Wheel_RL/") + kind.slotName : kind.slotName;
        GameObject* slot = car.FindChild(slotPath);
        ASSERT_NE(slot, nullptr) << slotPath;
        for (int d = 0; d < kind.designCount(); ++d) {
            GameObject* design = slot->FindChild(PartDesignName(kind, d));
            ASSERT_NE(design, nullptr) << PartDesignName(kind, d);
            EXPECT_EQ(design->activeSelf(), d == 0) << PartDesignName(kind, d);
            std::vector<MeshRenderer*> looks;
            // The flag brings in hidden objects too; without it, the designs after the first would
            // look empty.
            design->GetAllInChildren(looks, true);
            EXPECT_FALSE(looks.empty()) << PartDesignName(kind, d) << " has nothing to show";
        }
    }
}

TEST_F(CarModelTest, SelectingADesignShowsOnlyThatOneOnEveryWheel) {
    GameObject& car = Car(1, true);
    // One call has to reach all four wheels for the ring, but a single slot for the spoiler.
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
    // The material outlives this test's scene and is handed to whoever asks for model 4, so its
    // colour is kept here and put back below. Otherwise later tests would find the car in this
    // green.
    const Color before = CarBodyMaterial(4)->color;
    // Written through the shared material and read back through the copy, which shows that a
    // repaint reaches cars already made.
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

    // No wheel objects were given, so the model has to make its own and put the rear right one
    // low, to the right and behind the middle.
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

TEST_F(CarModelTest, EveryCarDrawsUnderFourThousandTriangles) {
    for (int i = 0; i < kCarModelCount; ++i) {
        GameObject& car = Car(i, true);
        std::vector<MeshRenderer*> renderers;
        car.GetAllInChildren(renderers, true);
        size_t drawn = 0, built = 0;
        for (const MeshRenderer* r : renderers) {
            built += r->mesh->indices.size() / 3;
            // Only the designs on show count towards the limit. The total with hidden designs is
            // printed for information and has no limit of its own.
            if (r->gameObject().activeInHierarchy()) drawn += r->mesh->indices.size() / 3;
        }
        std::printf("car %d: %zu triangles drawn, %zu with every design\n", i, drawn, built);
        EXPECT_LT(drawn, 4000u) << i;
    }
}

TEST_F(CarModelTest, BodyFacesAreLitAsTheyAreWoundAndLookOutward) {
    for (int i = 0; i < kCarModelCount; ++i) {
        GameObject& car = Car(i, true);
        const GameObject& paint = *car.FindChild("Body/Paint");
        const Bounds b = BodyBounds(car);
        // The middle of the body's box serves as the inside point from which outward is judged.
        const Vec3 middle = (b.lo + b.hi) * 0.5f;
        const std::vector<Triangle> faces = TrianglesUnder(car, paint);
        size_t outward = 0, misnormal = 0;
        // Within this loop t is a triangle and hides the fixture's engine of the same name.
        for (const Triangle& t : faces) {
            // The cross product of two edges gives the side the face is wound towards, whatever
            // normal the mesh stores.
            const Vec3 wound = Cross(t.b - t.a, t.c - t.a).normalized();
            // Below 0.5 the two directions are more than 60 degrees apart. The slack leaves room
            // for normals smoothed across neighbouring faces.
            if (Dot(wound, t.normal) < 0.5f) ++misnormal;  // lit from behind
            if (Dot(wound, (t.a + t.b + t.c) * (1.0f / 3) - middle) > 0) ++outward;
        }
        EXPECT_EQ(misnormal, 0u) << i;
        // A few faces look into the wheel arches; an inside-out body would show none of them.
        EXPECT_GT(outward, faces.size() * 9 / 10) << i;
    }
}

TEST_F(CarModelTest, EveryBodyPartDesignTouchesTheBodyItIsFittedTo) {
    for (int i = 0; i < kCarModelCount; ++i) {
        GameObject& car = Car(i, true);
        // Gathered once for each car, as every design of every part is measured against the same
        // body.
        const std::vector<Triangle> body = TrianglesUnder(car, *car.FindChild("Body"));
        for (const PartKind& kind : PartKinds()) {
            if (kind.onWheels) continue;
            for (int d = 0; d < kind.designCount(); ++d) {
                const GameObject& design = *car.FindChild(std::string(kind.slotName) + "/" + PartDesignName(kind, d));
                // Starts far away, so a design without any triangles fails as floating. Once a
                // corner is found within 0.02 the remaining distances are skipped, because
                // comparing every corner with every body triangle is the costly part.
                float nearest = 1e9f;
                for (const Triangle& part : TrianglesUnder(car, design))
                    for (Vec3 p : {part.a, part.b, part.c})
                        for (const Triangle& t : body)
                            if (nearest >= 0.02f) nearest = std::min(nearest, DistanceToTriangle(p, t.a, t.b, t.c));
                EXPECT_LT(nearest, 0.02f) << "car " << i << ": " << PartDesignName(kind, d) << " floats";
            }
        }
    }
}

TEST_F(CarModelTest, ACarBrakingLightsItsOwnTailLightsAndNoOtherCopysOfTheModel) {
    GameObject& model = scene->CreateObject("Car_5");
    model.Add<VehicleController>();
    AttachCarModel(model, 5);
    model.SetActive(false);
    GameObject& braking = scene->Instantiate(model, {0, 0, 0}, {});
    GameObject& other = scene->Instantiate(model, {5, 0, 0}, {});
    t.Frames(1);
    auto lamps = [](GameObject& car) { return car.FindChild("Body/Taillights")->Get<MeshRenderer>()->material; };
    // A copy of the colour, not a reference to the material, so it still holds the unbraked look
    // after the lamps change.
    const Color dim = lamps(other)->color;
    // Unlike the paint, which copies share, the tail lights need a material for each car; with a
    // shared one, a single braking car would light them all.
    EXPECT_NE(lamps(braking), lamps(other));
    EXPECT_TRUE(lamps(other)->unlit);
    EXPECT_TRUE(braking.FindChild("Body/Headlights")->Get<MeshRenderer>()->material->unlit) << "headlights on";

    // Full reverse throttle on a standing car counts as braking here, and forward throttle further
    // down puts the lamps out again.
    braking.Get<VehicleController>()->throttleInput = -1;
    t.Frames(10);
    // Red and green are added up and must rise by more than 0.2 together, so a change too faint to
    // notice does not pass.
    EXPECT_GT(lamps(braking)->color.r + lamps(braking)->color.g, dim.r + dim.g + 0.2f);
    EXPECT_EQ(lamps(other)->color, dim);
    EXPECT_EQ(lamps(model)->color, dim) << "the model's own material is untouched";
    braking.Get<VehicleController>()->throttleInput = 0.5f;
    t.Frames(10);
    // Exact equality: the lamps must return to their first colour and not merely come near it.
    EXPECT_EQ(lamps(braking)->color, dim);
}

TEST_F(CarModelTest, BrakesSteerWithTheirWheelsButNeverRollWithThem) {
    GameObject& car = scene->CreateObject("Car_4");
    for (const char* name : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}) {
        GameObject& w = scene->CreateObject(name, car);
        w.Add<WheelCollider>().left = name[7] == 'L';
        w.transform.localPosition = {name[7] == 'L' ? -0.8f : 0.8f, 0.33f, name[6] == 'F' ? 1.3f : -1.3f};
    }
    AttachCarModel(car, 4);
    for (const char* name : {"Wheel_FL", "Wheel_FR"}) {
        GameObject& wheel = *car.FindChild(name);
        WheelState& state = wheel.Get<WheelCollider>()->state;
        // Spin and steer go into both the wheel's state and its transform, so the two agree as
        // they would on a moving car. Right of the product comes the spin about the axle, left of
        // it the steering about the upright axis.
        state.spinAngleDeg = 130;
        state.steerAngleDeg = 20;
        wheel.transform.localRotation = Quat::AngleAxis(20, Vec3::Up()) * Quat::AngleAxis(130, Vec3::Right());
    }
    t.Frames(1);
    for (const char* name : {"Wheel_FL", "Wheel_FR"}) {
        SCOPED_TRACE(name);
        // Taking out the car's own rotation leaves the brake's direction as seen from the car.
        const Quat brake =
            car.transform.rotation().inverse() * car.FindChild(std::string(name) + "/Brake")->transform.rotation();
        const Vec3 up = brake.up(), out = brake.right();
        // Outward is negative x on the left and positive x on the right, turned by the same 20
        // degrees as the wheel.
        const Vec3 steered = Quat::AngleAxis(20, Vec3::Up()).Rotate(name[7] == 'L' ? -Vec3::Right() : Vec3::Right());
        // A brake that rolled along with the 130 degree spin would have an up.y of about -0.64
        // instead of 1.
        EXPECT_NEAR(up.y, 1, 1e-4f) << "the caliper stays on top";
        EXPECT_NEAR(Dot(out, steered), 1, 1e-4f) << "its outer face looks out of the car, steered";
    }
}

}  // namespace
}  // namespace cs

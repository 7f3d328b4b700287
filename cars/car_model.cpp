/*
 * Assembles a car's visible model as child objects and adds the components that repaint and refit
 * it. AttachCarModel sets up a builder, which measures the wheels, makes the body, shadow patch
 * and wheels, then the slots of each part kind, and last the paint loaders. The wheels have to
 * come before the parts, because rim slots hang on wheel objects found by name. Paint materials
 * are cached per car index and shared between models of that index.
 */
#include "cars/car_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cars/brake_lights.h"
#include "cars/car_catalog.h"
#include "cars/car_parts.h"
#include "cars/car_shape.h"
#include "cars/wheel_brakes.h"
#include "engine/scene.h"
#include "tuning/color_loader.h"
#include "tuning/part_holder.h"
#include "vehicle/wheel_collider.h"

namespace cs {

using carparts::BodyKitMeshes;
using carparts::FrontBumperMeshes;
using carparts::MirrorMeshes;
using carparts::Piece;
using carparts::RearBumperMeshes;
using carparts::RimMeshes;
using carparts::SidePanelMeshes;
using carparts::SpoilerMeshes;
using carparts::Trims;

namespace {

// The three counts are declared in separate headers, but one clamped index is used with the
// shapes, the catalog and the material arrays, so they have to agree.
static_assert(kCarShapeCount == kCarModelCount && kCarCount == kCarModelCount);

// Both ends fall back to 0 rather than to the nearest car: 9 gives 0, not 6.
int ClampIndex(int carIndex) { return carIndex >= 0 && carIndex < kCarModelCount ? carIndex : 0; }

struct WheelPlace {
    const char* name;
    bool left, front;
};
// The names are the link to wheel objects that already exist: a wheel under another name would be
// missed and a second one made beside it.
constexpr WheelPlace kWheels[] = {
    {"Wheel_FL", true, true}, {"Wheel_FR", false, true}, {"Wheel_RL", true, false}, {"Wheel_RR", false, false}};

// Measured from the wheel objects the vehicle made, or from the car's definition when there
// are none.
struct Layout {
    float groundY;    // car-local height of the ground under the tires
    float trackHalf;  // wheel centre from the middle, m
    float radius;     // the tyres'
    float wheelbase;
};

Layout Measure(const GameObject& car, const CarDefinition& def) {
    // Starting values from the definition, with the wheel centres 0.35 under the car's origin: a
    // radius of 0.33 puts the ground at -0.68.
    Layout l{-0.35f - def.wheelRadius, def.trackWidth * 0.5f, def.wheelRadius, def.wheelbase};
    const GameObject* fl = car.FindChild("Wheel_FL");
    const GameObject* rl = car.FindChild("Wheel_RL");
    // The left wheels stand for both sides, so the car is taken to be symmetrical. If either is
    // missing, the definition's figures stay.
    if (fl && rl) {
        // The radius has to be settled first, since the ground height below subtracts it. A wheel
        // without a collider keeps the definition's radius.
        if (const auto* wc = fl->Get<WheelCollider>()) l.radius = wc->radius;
        // The mean of the front and rear wheel centres, less the radius: centres at -0.34 and
        // -0.36 with a radius of 0.33 give -0.68.
        l.groundY = (fl->transform.localPosition.y + rl->transform.localPosition.y) * 0.5f - l.radius;
        l.trackHalf = std::abs(fl->transform.localPosition.x);
        l.wheelbase = fl->transform.localPosition.z - rl->transform.localPosition.z;
    }
    return l;
}

using Designs = std::vector<std::vector<Ref<GameObject>>>;  // entry i: design i's objects

// Holds what the building steps share: the car, its shape, the measured layout, the body's lines
// and its two paints. Build has to run before AddPart on a car without wheel objects, or the rim
// slots would find nothing to hang on. For a car that is already built, a new builder can add a
// part alone, because it measures the wheels again.
class CarBuilder {
public:
    CarBuilder(GameObject& car, int index)
        : car_(car),
          s_(ShapeOf(index)),
          l_(Measure(car, CarCatalog(index))),
          lines_(s_, CarCatalog(index).bodyLength * 0.5f, l_.wheelbase, l_.radius, l_.trackHalf),
          paint_(CarBodyMaterial(index)),
          rim_(CarRimMaterial(index)) {}
    // The body, the shadow stand-in, the wheels' tyres and brakes.
    void Build();
    // A part kind's slots, its designs (design 0 shown) dressed by its mesh function, and
    // its holder under the car's garage index.
    void AddPart(const PartKind& kind, int index);
    void AddPaintLoaders(int index);

private:
    void BuildBody();
    void BuildShadowStandIn();
    void BuildWheels();
    void BuildSlot(const PartKind& kind, GameObject& parent, Vec3 at, Quat turn, Designs& designs);
    // The result refers to this builder's lines, so a mesh function must use it during the call
    // and not keep it. The wheelbase is the distance between the axles of those lines.
    CarLook Look() const {
        return {s_, lines_, lines_.front, s_.halfWidth, lines_.axleFront - lines_.axleRear, paint_, rim_};
    }

    GameObject& car_;
    const CarShape& s_;
    Layout l_;
    // Members are initialized in the order they are declared, and lines_ is built from s_ and l_,
    // so it has to stay below both.
    CarLines lines_;
    std::shared_ptr<Material> paint_, rim_;
};

// A dark patch on the ground under the car, darkest under the middle and gone a little past
// the body's outline (a rounded rectangle), for quality levels that draw no shadow map.
void CarBuilder::BuildShadowStandIn() {
    constexpr int kCorners = 24;
    // The patch reaches 35 cm past the widest point of the body and 45 cm past its nose.
    const float rx = lines_.MaxHalfWidth() + 0.35f, rz = lines_.front + 0.45f;
    auto mesh = std::make_shared<Mesh>();
    const Vec3 up = Vec3::Up();
    // Vertex 0 is the middle. The patch floats 3 cm above the ground so that the road does not
    // hide it.
    mesh->vertices.push_back({{0, 0.03f, 0}, up, {0, 0}, Color{0, 0, 0, 0.72f}});
    for (int i = 0; i < kCorners; ++i) {
        // At 45 degrees the root turns 0.707 into 0.841, so the patch reaches 84% of both half
        // sizes there, where an ellipse would reach 71%.
        const float a = 2 * kPi * static_cast<float>(i) / kCorners;
        // |cos|^0.5 and |sin|^0.5 with their signs: a superellipse, squarer than an ellipse.
        const float x = std::copysign(std::sqrt(std::fabs(std::cos(a))), std::cos(a));
        const float z = std::copysign(std::sqrt(std::fabs(std::sin(a))), std::sin(a));
        // An inner and an outer vertex per corner: opacity eases from 0.72 in the middle to 0.6 on
        // the inner ring, then runs out to 0 at the rim.
        mesh->vertices.push_back({{x * rx * 0.7f, 0.03f, z * rz * 0.8f}, up, {0, 0}, Color{0, 0, 0, 0.6f}});
        mesh->vertices.push_back({{x * rx, 0.03f, z * rz}, up, {0, 0}, Color{0, 0, 0, 0}});
    }
    for (uint32_t i = 0; i < kCorners; ++i) {
        const uint32_t j = (i + 1) % kCorners;
        // Corner i owns vertices 1 + 2i and 2 + 2i. The last one, 23, has 47 and 48 and joins back
        // to 1 and 2.
        const uint32_t inner0 = 1 + 2 * i, outer0 = 2 + 2 * i, inner1 = 1 + 2 * j, outer1 = 2 + 2 * j;
        // Wound to face up: the later corner first.
        mesh->indices.insert(mesh->indices.end(), {0, inner1, inner0, inner0, inner1, outer1, inner0, outer1, outer0});
    }
    mesh->Touch();
    // The fade lives in the vertex colours' alpha, so the material needs both vertex colours and
    // transparency. Unlit keeps the patch equally dark in any light.
    auto look = carparts::NewMaterial("shadow_stand_in", Color::White(), 0, true, true);
    look->transparent = true;
    look->shadowStandIn = true;
    Piece(car_, "ShadowStandIn", mesh, look, false).transform.localPosition = {0, l_.groundY, 0};
}

void CarBuilder::BuildBody() {
    GameObject& body = car_.scene().CreateObject("Body", car_);
    // The body's lines measure height from the ground, so the body object stands at ground level
    // and its pieces need no offset.
    body.transform.localPosition = {0, l_.groundY, 0};
    const carparts::BodyMeshes m = carparts::BuildBodyMeshes(lines_);
    Piece(body, "Paint", m.paint, paint_);
    // The roof is a piece of its own so that an open car can give it the soft top's material while
    // the rest keeps the paint.
    Piece(body, "Roof", m.roof, s_.open ? Trims().softTop : paint_);
    Piece(body, "Trim", m.details, Trims().details);
    Piece(body, "Grille", m.grille, Trims().black);
    Piece(body, "Wells", m.wells, Trims().black, false);
    Piece(body, "Glass", m.glass, Trims().glass, false);
    Piece(body, "Interior", m.interior, Trims().interior);
    Piece(body, "Headlights", m.head, Trims().headlight, false);
    GameObject& tail = Piece(body, "Taillights", m.tail, Trims().taillight, false);
    // The brake lights work on the renderer of the tail lamps, so that piece has to exist first.
    car_.Add<BrakeLights>().lamps = tail.Get<MeshRenderer>();
}

void CarBuilder::BuildWheels() {
    const auto tyre = carparts::TyreMesh(lines_);
    // One tyre mesh serves the four wheels, while the brakes come in two versions: entry 1 for the
    // left wheels, entry 0 for the right.
    const std::shared_ptr<Mesh> brakes[2] = {carparts::BrakeMesh(lines_, false), carparts::BrakeMesh(lines_, true)};
    for (const WheelPlace& w : kWheels) {
        GameObject* wheel = car_.FindChild(w.name);
        if (!wheel) {
            // A car without wheel objects (a showroom model) still gets its wheels.
            wheel = &car_.scene().CreateObject(w.name, car_);
            // The wheel's centre is one radius above the ground, so that the tyre just touches it.
            wheel->transform.localPosition = {w.left ? -l_.trackHalf : l_.trackHalf, l_.groundY + l_.radius,
                                              w.front ? lines_.axleFront : lines_.axleRear};
        }
        Piece(*wheel, "Tire", tyre, Trims().rubber);
        GameObject& brake = Piece(*wheel, "Brake", brakes[w.left ? 1 : 0], Trims().brake, false);
        // Half a turn about the vertical makes the brake's +x look out of the car on the left as
        // well.
        if (w.left) brake.transform.localRotation = Quat::Euler(0, 180, 0);
    }
    car_.Add<WheelBrakes>();
}

// Makes one slot with an empty object per design, then lets the kind's mesh function fill them.
// For rims this runs once per wheel with the same `designs`, so entry 2 ends up holding the third
// rim of each wheel; other kinds get one object per entry.
void CarBuilder::BuildSlot(const PartKind& kind, GameObject& parent, Vec3 at, Quat turn, Designs& designs) {
    GameObject& slot = parent.scene().CreateObject(kind.slotName, parent);
    slot.transform.localPosition = at;
    slot.transform.localRotation = turn;
    std::vector<GameObject*> made;
    for (int d = 0; d < kind.designCount(); ++d) {
        GameObject& design = slot.scene().CreateObject(PartDesignName(kind, d), slot);
        // The stock design starts visible and the others hidden.
        design.SetActive(d == 0);
        made.push_back(&design);
        designs[static_cast<size_t>(d)].push_back(design);
    }
    // `made` is in design order, and the mesh functions pick their design by that position. A kind
    // without a mesh function keeps empty design objects.
    if (kind.mesh) kind.mesh(Look(), made);
}

void CarBuilder::AddPart(const PartKind& kind, int index) {
    // Sized in advance, because BuildSlot indexes the entries instead of adding them.
    Designs designs(static_cast<size_t>(kind.designCount()));
    if (kind.onWheels) {
        // On the tyre's outer face, turned so that +x looks out of the car on either side.
        const float face = s_.tyreWidth * 0.5f + 0.006f;
        for (const WheelPlace& w : kWheels)
            if (GameObject* wheel = car_.FindChild(w.name))
                BuildSlot(kind, *wheel, {w.left ? -face : face, 0, 0}, w.left ? Quat::Euler(0, 180, 0) : Quat{},
                          designs);
    } else {
        BuildSlot(kind, car_, {0, l_.groundY, 0}, {}, designs);
    }
    // The holder comes after the slots because it takes over the finished list of design objects.
    auto& holder = car_.Add<PartHolder>(kind);
    holder.carID = index;
    holder.designs = std::move(designs);
}

// The paint loaders of the body and the rims, under the car's garage index.
void CarBuilder::AddPaintLoaders(int index) {
    // Body and rims get the same palette and car number and differ in the material. The loader
    // receives the cached material itself, so a colour put on it shows on other cars that share
    // it.
    auto paint = [&](PaintLoader& loader, std::shared_ptr<Material> material) {
        loader.Colors = PaintColors();
        loader.mat = std::move(material);
        loader.CarID = std::to_string(index);
    };
    paint(car_.Add<ColorLoader>(), paint_);
    paint(car_.Add<ColorLoaderRims>(), rim_);
}

void CarBuilder::Build() {
    // Wheels made here are what AddPart later finds by name.
    BuildBody();
    BuildShadowStandIn();
    BuildWheels();
}

}  // namespace

// The part kinds, in ItemType order, spelled as the game spells them. The prices fit the
// first track's pay (docs/economy.md): design 0, the stock part, is free.
const std::vector<PartKind>& PartKinds() {
    // clang-format off
    static const std::vector<PartKind> kinds = {
        {.type = ItemType::Ring, .keys = WordsOf(ItemType::Ring),
         .holderType = "T_Rings", .selectorType = "T_RingSelection", .selectOp = "SelectRing",
         .designField = "Ring", .fieldPerDesign = true, .locksField = "ringLocks", .priceTextsField = "ringPriceTexts",
         .slotName = "Rims", .designName = "Ring",
         .prices = {0, 1200, 1800, 2400, 3300, 4500}, .shopSounds = true, .onWheels = true, .hiddenBeforeFit = 6,
         .mesh = &RimMeshes},
        {.type = ItemType::Mirror, .keys = WordsOf(ItemType::Mirror),
         .holderType = "T_Mirror", .selectorType = "T_MirrorSelection", .selectOp = "SelectMirror",
         .designField = "Mirrors", .fieldPerDesign = false, .locksField = "mirrorLocks",
         .priceTextsField = "mirrorPriceTexts", .slotName = "Mirrors", .designName = "Mirror",
         .prices = {0, 750, 1350}, .shopSounds = true, .onWheels = false, .hiddenBeforeFit = 0,
         .mesh = &MirrorMeshes},
        {.type = ItemType::Spoiler, .keys = WordsOf(ItemType::Spoiler),
         .holderType = "T_Spoiler", .selectorType = "T_SpoilerSelection", .selectOp = "SelectSpoiler",
         .designField = "Spoilers", .fieldPerDesign = false, .locksField = "spoilerLocks",
         .priceTextsField = "spoilerPriceTexts", .slotName = "Spoilers", .designName = "Spoiler",
         .prices = {0, 2250, 3750}, .shopSounds = true, .onWheels = false, .hiddenBeforeFit = 0,
         .mesh = &SpoilerMeshes},
        {.type = ItemType::BumperF, .keys = WordsOf(ItemType::BumperF),
         .holderType = "T_bumper_front", .selectorType = "T_bumper_F_Selection", .selectOp = "SelectBumper_f",
         .designField = "bumpers_f", .fieldPerDesign = false, .locksField = "bumper_f_Locks",
         .priceTextsField = "bumper_f_PriceTexts", .slotName = "FrontBumpers", .designName = "FrontBumper",
         .prices = {0, 1800, 3000}, .shopSounds = false, .onWheels = false, .hiddenBeforeFit = 0,
         .mesh = &FrontBumperMeshes},
        {.type = ItemType::BumperR, .keys = WordsOf(ItemType::BumperR),
         .holderType = "T_bumper_rear", .selectorType = "T_bumper_R_Selection", .selectOp = "SelectBumper_r",
         .designField = "bumpers_r", .fieldPerDesign = false, .locksField = "bumper_r_Locks",
         .priceTextsField = "bumper_r_PriceTexts", .slotName = "RearBumpers", .designName = "RearBumper",
         .prices = {0, 1500, 2700}, .shopSounds = false, .onWheels = false, .hiddenBeforeFit = 0,
         .mesh = &RearBumperMeshes},
        {.type = ItemType::Sidepanels, .keys = WordsOf(ItemType::Sidepanels),
         .holderType = "T_sidepanels", .selectorType = "T_sidepanels_Selection", .selectOp = "SelectSidePanels",
         .designField = "sidepanels", .fieldPerDesign = false, .locksField = "sidepanelsLocks",
         .priceTextsField = "sidepanelsPriceTexts", .slotName = "SidePanels", .designName = "SidePanel",
         .prices = {0, 1650, 2850}, .shopSounds = false, .onWheels = false, .hiddenBeforeFit = 0,
         .mesh = &SidePanelMeshes},
        {.type = ItemType::Body, .keys = WordsOf(ItemType::Body),
         .holderType = "T_body", .selectorType = "T_body_Selection", .selectOp = "SelectBody",
         .designField = "body", .fieldPerDesign = false, .locksField = "BodyLocks",
         .priceTextsField = "BodyPriceTexts", .slotName = "BodyKits", .designName = "BodyKit",
         .prices = {0, 3000, 5250}, .shopSounds = true, .onWheels = false, .hiddenBeforeFit = 0,
         .mesh = &BodyKitMeshes},
    };
    // clang-format on
    return kinds;
}

const PartKind* FindPartKind(ItemType type) {
    // The table is a static that does not change after it is made, so the returned pointer stays
    // valid.
    for (const PartKind& kind : PartKinds())
        if (kind.type == type) return &kind;
    return nullptr;
}

std::shared_ptr<Material> CarBodyMaterial(int carIndex) {
    static std::array<std::shared_ptr<Material>, kCarModelCount> paints;
    // The reference lets the first request fill the cache entry. Clamping here means an index
    // outside the garage shares car 0's paint instead of getting its own.
    auto& m = paints[static_cast<size_t>(ClampIndex(carIndex))];
    if (!m) m = carparts::NewMaterial("body_paint", ShapeOf(ClampIndex(carIndex)).paint, 0.8f);
    return m;
}

// Rims have a cache of their own, so repainting the body of a car leaves its rims as they are.
std::shared_ptr<Material> CarRimMaterial(int carIndex) {
    static std::array<std::shared_ptr<Material>, kCarModelCount> rims;
    auto& m = rims[static_cast<size_t>(ClampIndex(carIndex))];
    if (!m) m = carparts::NewMaterial("rim_paint", ShapeOf(ClampIndex(carIndex)).rim, 0.7f);
    return m;
}

void AttachCarModel(GameObject& car, int carIndex) {
    // Clamped once for everything below, so that the shape, the holders' car number and the
    // loaders' id agree: index 9 builds car 0 and is numbered 0.
    const int index = ClampIndex(carIndex);
    CarBuilder builder(car, index);
    builder.Build();
    for (const PartKind& kind : PartKinds()) builder.AddPart(kind, index);
    builder.AddPaintLoaders(index);
}

void AttachPart(GameObject& car, int carIndex, const PartKind& kind) {
    const int index = ClampIndex(carIndex);
    // A fresh builder measures the car as it stands, so the added part lines up with the wheels
    // already there.
    CarBuilder(car, index).AddPart(kind, index);
}

const std::vector<Color>& PaintColors() {
    static const std::vector<Color> colors = {
        Color::Rgb(214, 38, 38),  Color::Rgb(238, 238, 232), Color::Rgb(24, 24, 28),   Color::Rgb(34, 104, 214),
        Color::Rgb(244, 118, 18), Color::Rgb(36, 150, 80),   Color::Rgb(250, 200, 24), Color::Rgb(130, 60, 190),
    };
    return colors;
}

void SelectPartDesign(GameObject& car, const PartKind& kind, int design) {
    // Leaving before anything is hidden keeps the current design on show when the index is bad.
    if (design < 0 || design >= kind.designCount()) return;
    // Goes by the object names BuildSlot gave out, so renaming a slot or design there has to reach
    // here. A missing slot or design is passed over.
    auto select = [&](GameObject* slot) {
        if (!slot) return;
        for (int d = 0; d < kind.designCount(); ++d)
            if (GameObject* o = slot->FindChild(PartDesignName(kind, d))) o->SetActive(d == design);
    };
    if (!kind.onWheels) return select(car.FindChild(kind.slotName));
    // Rims sit one level deeper, under paths such as "Wheel_FL/Rims", and the four wheels are
    // switched together to match.
    for (const WheelPlace& w : kWheels) select(car.FindChild(std::string(w.name) + "/" + kind.slotName));
}

}  // namespace cs

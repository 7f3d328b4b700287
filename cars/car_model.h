#pragma once
// The look of a car: body, cabin, wheels and part slots built from each car's row of numbers
// (cars/car_shape.h) along its body's lines, as children of a car object. Physics never
// depends on it; the wheels and the body's length come from the car's definition.
//
// Object tree under the car:
//   Body/Paint, Roof, Trim,   the painted body and cabin, its roof (an open car's folded top),
//     Grille, Wells, Glass,   its dark details, grille and wheel wells, the see-through glass,
//     Interior, Headlights,   the seats, dash and wheel behind it, and the lamps (the tail
//     Taillights              lights brighten under braking: BrakeLights)
//   ShadowStandIn             dark patch on the ground, drawn where no shadow map is
//   Wheel_XX/Tire, Brake      tyre and brake disc with its caliper under each wheel object
//                             (the wheels are made when the car has none; WheelBrakes keeps
//                             the calipers from rolling)
//   Wheel_XX/Rims/Ring_0..5   rim designs, rim paint (one group per design: a rim on each wheel)
//   Mirrors/Mirror_0..2, Spoilers/Spoiler_0..2, FrontBumpers/FrontBumper_0..2,
//   RearBumpers/RearBumper_0..2, SidePanels/SidePanel_0..2, BodyKits/BodyKit_0..2
// The slots and designs are those of the part kinds' rows (PartKinds()). Design 0 of every
// kind is active in the template. The car carries a part holder per kind (T_Rings ..
// T_body, car number = garage index), which fits the stored designs when the model starts,
// and the paint loaders of its body and rims (ColorLoader, ColorLoaderRims, id = garage
// index) over the palette PaintColors().
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/render.h"
#include "tuning/part_kind.h"

namespace cs {

constexpr int kCarModelCount = 7;

struct CarShape;  // one garage car's looks (cars/car_shape.h)
class CarLines;   // its body's profile, plan and arches

// What a part kind's mesh function builds from: the car's looks, its body's lines and its
// paints, in the slot's frame (a slot on the car stands on the ground under the car's
// middle, in the frame of the lines; one on a wheel at the wheel's outer face, turned so
// that +x looks out of the car).
struct CarLook {
    const CarShape& shape;
    const CarLines& lines;
    float halfLength;  // the body's, m
    float halfWidth;   // the body's at the doors
    float wheelbase;   // as the wheels stand
    std::shared_ptr<Material> paint, rimPaint;
};

// The game's part kinds, one row each (tuning/part_kind.h), in ItemType order.
const std::vector<PartKind>& PartKinds();
// The row of the kind numbered `type`, or nullptr when there is none.
const PartKind* FindPartKind(ItemType type);

// The paint palette of the garage and of every car's paint loaders: entry k is colour k.
const std::vector<Color>& PaintColors();

// Adds the visual model of garage car `carIndex` (0..6) under `car`, with every kind of
// PartKinds(). An index outside the garage falls back to car 0.
void AttachCarModel(GameObject& car, int carIndex);
// Adds one more kind to a car built by AttachCarModel: its slots, its designs (design 0
// shown) and its holder.
void AttachPart(GameObject& car, int carIndex, const PartKind& kind);

// Shows design `design` of a part kind on a car built by AttachCarModel and hides the
// others (rims on all four wheels). An index outside the kind's designs changes nothing.
void SelectPartDesign(GameObject& car, const PartKind& kind, int design);

// The paint of a car model, shared by every copy of that model: repainting it repaints
// them all.
std::shared_ptr<Material> CarBodyMaterial(int carIndex);
std::shared_ptr<Material> CarRimMaterial(int carIndex);

}  // namespace cs

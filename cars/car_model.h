#pragma once
// The look of a car: body, cabin, wheels and part slots built from parameters, as
// children of a car object. Physics never depends on it.
//
// Object tree under the car:
//   Body                      painted lower body, cabin, glass and lights
//   ShadowStandIn             dark patch on the ground, drawn where no shadow map is
//   Wheel_XX/Tire             tire under each wheel object (made when the car has none)
//   Wheel_XX/Rims/Ring_0..5   rim designs, rim paint (one group per design: a rim on each wheel)
//   Mirrors/Mirror_0..2, Spoilers/Spoiler_0..2, FrontBumpers/FrontBumper_0..2,
//   RearBumpers/RearBumper_0..2, SidePanels/SidePanel_0..2, BodyKits/BodyKit_0..2
// Design 0 of every kind is active in the template. The car carries a part holder per kind
// (T_Rings .. T_body, car number = garage index), which fits the stored designs when the
// model starts, and the paint loaders of its body and rims (ColorLoader, ColorLoaderRims,
// id = garage index) over the palette PaintColors().
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/render.h"

namespace cs {

constexpr int kCarModelCount = 7;
constexpr int kPartKindCount = 7;
constexpr int kPartDesignCount = 3;  // every kind but the rims
constexpr int kRimDesignCount = 6;

enum class PartKind { Rims, Mirrors, Spoilers, FrontBumpers, RearBumpers, SidePanels, BodyKits };

// Slot object name ("Spoilers") and design object name ("Spoiler_2", "Ring_4").
std::string PartSlotName(PartKind kind);
std::string PartDesignName(PartKind kind, int design);
// How many designs a kind has on every car.
int PartDesignCount(PartKind kind);

// The paint palette of the garage and of every car's paint loaders: entry k is colour k.
const std::vector<Color>& PaintColors();

// Adds the visual model of garage car `carIndex` (0..6) under `car`. An index outside the
// garage falls back to car 0.
void AttachCarModel(GameObject& car, int carIndex);

// Shows design `design` of a part kind on a car built by AttachCarModel and hides the
// others (rims on all four wheels). An index outside the kind's designs changes nothing.
void SelectPartDesign(GameObject& car, PartKind kind, int design);

// The paint of a car model, shared by every copy of that model: repainting it repaints
// them all.
std::shared_ptr<Material> CarBodyMaterial(int carIndex);
std::shared_ptr<Material> CarRimMaterial(int carIndex);

}  // namespace cs

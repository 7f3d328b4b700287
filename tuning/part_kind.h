#pragma once
// PartKind: one visual part kind (rims, mirrors, spoilers, bumpers, side panels, body kits)
// as a row of data. The row holds everything the kind is known by: the words of its profile
// keys, the names scripts see (its holder's and selector's type names, the choose
// operation, the fields and the objects), its prices and sound, and the function that makes
// its meshes. One PartHolder, one PartSelector and one shelf of the shop each take a row.
//
// The game's table of rows is PartKinds() (cars/car_model.h), beside the mesh functions it
// names: a new kind is a row there and its mesh function. The captions of the tuning screen
// stay with the garage's texts (garage/menu_tuning_values.cpp), in ItemType order.
#include <string>
#include <vector>

#include "common/item_type.h"

namespace cs {

class GameObject;
struct CarLook;  // a car model's proportions and paints (cars/car_model.h)

// Dresses the designs of one slot: entry i is design i's object, made empty.
using PartMeshBuilder = void (*)(const CarLook& car, const std::vector<GameObject*>& designs);

// What a design's owned key holds once it is bought.
inline constexpr int kPartOwned = 3;

struct PartKind {
    ItemType type;       // its number in the shop's offer: one of the seven, or one past them
    ItemTypeWords keys;  // car + owned + design, "3Body2"; car + fitted, "3BodyID"

    // The names scripts and tests see.
    const char* holderType;    // the holder component's type name, "T_body"
    const char* selectorType;  // the selector's, "T_body_Selection"
    const char* selectOp;      // the design buttons' operation, "SelectBody" (buttons SelectBody_2)
    const char* designField;   // the holder's list of designs, "body"
    // Each design is a field of its own, <designField>_<n> ("Ring_4"), and every object of
    // the design carries that name; otherwise the designs are the list <designField>.
    bool fieldPerDesign;
    const char* locksField;       // the shop's lock marks, "BodyLocks" (BodyLocks_2)
    const char* priceTextsField;  // the shop's price texts, "BodyPriceTexts"
    const char* slotName;         // the car's slot object, "BodyKits"
    const char* designName;       // design n's object, "BodyKit" (BodyKit_2)

    // What it does.
    std::vector<int> prices;  // money per design, one entry a design; design 0, the stock part, is free
    bool shopSounds;          // a purchase attempt plays the wallet's buy or error clip
    bool onWheels;            // a slot on each wheel's outer face, else one slot on the car
    // Fitting a design first takes off designs 0 to hiddenBeforeFit - 1 (0: all of them).
    int hiddenBeforeFit;
    PartMeshBuilder mesh;

    int designCount() const { return static_cast<int>(prices.size()); }
};

// The object of design `design`: "BodyKit_2", "Ring_4".
inline std::string PartDesignName(const PartKind& kind, int design) {
    return std::string(kind.designName) + "_" + std::to_string(design);
}

}  // namespace cs

#pragma once
// ItemType: the seven visual part kinds of the tuning shop, numbered as the game numbers
// them, with the words their profile keys are built from. Everything else about a kind (its
// names, prices, meshes) is its row in the part kinds' table (tuning/part_kind.h); the words
// stay here because the key builders of common/profile_keys.h take an ItemType.
#include <array>
#include <string_view>

namespace cs {

enum class ItemType { Ring = 0, Mirror = 1, Spoiler = 2, BumperF = 3, BumperR = 4, Sidepanels = 5, Body = 6 };

constexpr int kItemTypeCount = 7;

struct ItemTypeWords {
    std::string_view owned;   // car number + this + design: 3 when the design is owned
    std::string_view fitted;  // car number + this: the design fitted
};

// Spelled exactly as the game spells them: "SidePanels" has a capital P, and the bumpers'
// fitted-design words carry an underscore.
constexpr std::array<ItemTypeWords, kItemTypeCount> kItemTypeWords{{
    {"Ring", "RingID"},
    {"Mirror", "MirrorID"},
    {"Spoiler", "SpoilerID"},
    {"BumperF", "BumperF_ID"},
    {"BumperR", "BumperR_ID"},
    {"SidePanels", "SidePanelsID"},
    {"Body", "BodyID"},
}};

// A kind number from outside (a scene value, a button) that names one of the seven, or false.
constexpr bool IsItemType(int kind) { return kind >= 0 && kind < kItemTypeCount; }

// The key words of one of the seven; a number outside them has none (empty words).
constexpr ItemTypeWords WordsOf(ItemType kind) {
    return IsItemType(static_cast<int>(kind)) ? kItemTypeWords[static_cast<size_t>(kind)] : ItemTypeWords{};
}

}  // namespace cs

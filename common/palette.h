#pragma once
// The colours that tell a player something on a track and in the combo HUD: a row per role,
// a column per palette. The standard palette is the game's own look; the colour-blind-safe
// one is drawn from Okabe and Ito's set, so the roles a player must tell apart stay apart
// under protanopia, deuteranopia and tritanopia. Where colour alone would carry the meaning
// the shapes differ too: a bonus flag bears a plus and a penalty flag a minus, a checkpoint
// flag is dark and a plain flag bright, the combo pops say what happened in words.
//
// The profile's "ColorPalette" picks the column (menu/display_settings.h); an index outside
// the table reads as the standard palette. PaletteTint (common/palette_tint.h) keeps an
// object in its role's colour.
#include <array>
#include <cstddef>

#include "engine/ui_types.h"

namespace cs {

enum class PaletteRole {
    GateOpen,        // the posts of a gate still to pass
    GateClosed,      // the block a passed gate closes into
    FinishLine,      // the finish banner's tint over its stripes
    FlagBonus,       // +400 to "pointflags"
    FlagPenalty,     // -200 from "pointflags"
    FlagCheckpoint,  // counted in "point_checkpoint"
    FlagPoint,       // a plain marker flag
    ComboBuilding,   // the live combo, its multiplier rungs and the slide gauge
    ComboBanked,     // a combo paid into the run total
    ComboLost,       // a combo a wall threw away
    Count
};
inline constexpr size_t kPaletteRoles = static_cast<size_t>(PaletteRole::Count);

enum class Palette { Standard, ColorBlindSafe, Count };
inline constexpr size_t kPalettes = static_cast<size_t>(Palette::Count);

// clang-format off
inline constexpr std::array<std::array<Color, kPalettes>, kPaletteRoles> kPaletteTable{{
    //  Standard                     Colour-blind safe (Okabe-Ito)
    {{Color::Rgb(40, 44, 56),    Color::Rgb(86, 180, 233)}},   // GateOpen: dark posts / sky blue
    {{Color::Rgb(255, 176, 32),  Color::Rgb(230, 159, 0)}},    // GateClosed: amber / orange
    {{Color::Rgb(255, 255, 255), Color::Rgb(255, 255, 255)}},  // FinishLine: the stripes as painted
    {{Color::Rgb(60, 200, 90),   Color::Rgb(86, 180, 233)}},   // FlagBonus: green / sky blue
    {{Color::Rgb(230, 60, 50),   Color::Rgb(213, 94, 0)}},     // FlagPenalty: red / vermillion
    {{Color::Rgb(60, 120, 240),  Color::Rgb(0, 114, 178)}},    // FlagCheckpoint: blue / dark blue
    {{Color::Rgb(250, 210, 40),  Color::Rgb(240, 228, 66)}},   // FlagPoint: yellow / yellow
    {{Color::Rgb(255, 176, 32),  Color::Rgb(240, 228, 66)}},   // ComboBuilding: amber / yellow
    {{Color::Rgb(70, 200, 110),  Color::Rgb(86, 180, 233)}},   // ComboBanked: green / sky blue
    {{Color::Rgb(230, 70, 60),   Color::Rgb(213, 94, 0)}},     // ComboLost: red / vermillion
}};
// clang-format on

// The roles a player sees together and must tell apart, each group on its own: the gate
// states and the finish, the four flags, the three combo states.
inline constexpr PaletteRole kGateRoles[] = {PaletteRole::GateOpen, PaletteRole::GateClosed, PaletteRole::FinishLine};
inline constexpr PaletteRole kFlagRoles[] = {PaletteRole::FlagBonus, PaletteRole::FlagPenalty,
                                             PaletteRole::FlagCheckpoint, PaletteRole::FlagPoint};
inline constexpr PaletteRole kComboRoles[] = {PaletteRole::ComboBuilding, PaletteRole::ComboBanked,
                                              PaletteRole::ComboLost};

// The role's colour in a palette; a palette index outside the table gives the standard one.
constexpr Color RoleColor(PaletteRole role, int palette) {
    const size_t column = palette >= 0 && static_cast<size_t>(palette) < kPalettes ? static_cast<size_t>(palette) : 0;
    const size_t row = static_cast<size_t>(role) < kPaletteRoles ? static_cast<size_t>(role) : 0;
    return kPaletteTable[row][column];
}

}  // namespace cs

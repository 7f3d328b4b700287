#pragma once
// Every profile key the game reads or writes, under the game's own names, and the builders of
// the keys made by joining a number and a word ("car3_buy", "Speed2", "3Body2"). Code never
// spells a key itself: a typo here is caught by the key table test, a typo at a call site
// does not compile.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "common/item_type.h"

namespace cs::keys {

// The keys with one fixed name, each spelled as its constant is named.
#define CS_NAMED_PROFILE_KEYS(ENTRY)                                                      \
    /* Settings and first start */                                                        \
    ENTRY(language)                                                                       \
    ENTRY(start_game)                                                                     \
    ENTRY(QualitySettings)                                                                \
    ENTRY(Quality) /* the alternate menu's quality level */                               \
    ENTRY(Control)                                                                        \
    ENTRY(Audio)                                                                          \
    ENTRY(options)                                                                        \
    ENTRY(OneGame)                                                                        \
    ENTRY(Pause)                                                                          \
    ENTRY(Minimap)     /* 1 shows the track map in a race, 0 hides it */                  \
    ENTRY(KeyThrottle) /* the rebound driving keys, by key name; missing: the defaults */ \
    ENTRY(KeyBrake)                                                                       \
    ENTRY(KeyLeft)                                                                        \
    ENTRY(KeyRight)                                                                       \
    ENTRY(KeyHandbrake)                                                                   \
    ENTRY(PadThrottle) /* the pad's buttons, by button name; missing: the defaults */     \
    ENTRY(PadBrake)                                                                       \
    ENTRY(PadHandbrake)                                                                   \
    ENTRY(PadNitrous)                                                                     \
    ENTRY(PadPause)                                                                       \
    ENTRY(PadDeadZone)        /* the stick's dead zone, percent */                        \
    ENTRY(PadSensitivity)     /* the stick's steering sensitivity, percent */             \
    ENTRY(PadThrottleButtons) /* 1: throttle and brake on buttons, 0: triggers */         \
    ENTRY(TextSize)           /* per cent of the normal text size: 90, 100, 115 or 130 */ \
    ENTRY(ColorPalette)       /* 0 the standard colours, 1 the colour-blind-safe ones */  \
    ENTRY(VSync)              /* 1 waits for the display's refresh, 0 does not */         \
    ENTRY(FrameCap)           /* most pictures drawn a second: 20, 30 or 60 */            \
    /* Selection */                                                                       \
    ENTRY(SetCar)                                                                         \
    ENTRY(TrackMode)                                                                      \
    ENTRY(TrackIndex)                                                                     \
    ENTRY(TrackLevel)                                                                     \
    ENTRY(CarID)                                                                          \
    /* Balances */                                                                        \
    ENTRY(TotalMoney)                                                                     \
    ENTRY(TotalGold)                                                                      \
    ENTRY(TotalKeys)                                                                      \
    ENTRY(TotalDiamond)                                                                   \
    ENTRY(TotalEnergy)                                                                    \
    ENTRY(TotalCoins)                                                                     \
    ENTRY(NitrousCount)                                                                   \
    ENTRY(MagnetCount)                                                                    \
    /* Lifetime progress and achievements */                                              \
    ENTRY(drift_points)                                                                   \
    ENTRY(distance)                                                                       \
    ENTRY(achieve_driftpoint)                                                             \
    ENTRY(achieve_distance)                                                               \
    ENTRY(upgrade_car)                                                                    \
    ENTRY(upgrades_cars)                                                                  \
    ENTRY(earned_money)                                                                   \
    ENTRY(spend_money)                                                                    \
    /* Track objectives: the respawn point and the lifetime tallies */                    \
    ENTRY(X)                                                                              \
    ENTRY(Y)                                                                              \
    ENTRY(Z)                                                                              \
    ENTRY(pointcircle)                                                                    \
    ENTRY(crashbox)                                                                       \
    ENTRY(point_checkpoint)                                                               \
    ENTRY(pointflags)                                                                     \
    ENTRY(Enter)                                                                          \
    /* The story map */                                                                   \
    ENTRY(Sector)                                                                         \
    ENTRY(ReputationPlayer)

#define CS_PROFILE_KEY_CONSTANT(name) inline constexpr const char* name = #name;
CS_NAMED_PROFILE_KEYS(CS_PROFILE_KEY_CONSTANT)
#undef CS_PROFILE_KEY_CONSTANT

// All of them, for the key table test and tools.
#define CS_PROFILE_KEY_ENTRY(name) name,
inline constexpr const char* kNamed[] = {CS_NAMED_PROFILE_KEYS(CS_PROFILE_KEY_ENTRY)};
#undef CS_PROFILE_KEY_ENTRY

// Each named key's type and default, once: every named key holds an int that reads as 0 when
// missing, except these.
enum class KeyKind { Int, Text };
// The named keys that hold text (what is empty when missing).
inline constexpr const char* kTextKeys[] = {Control,      Audio,       KeyThrottle, KeyBrake,     KeyLeft,    KeyRight,
                                            KeyHandbrake, PadThrottle, PadBrake,    PadHandbrake, PadNitrous, PadPause};
struct IntDefault {
    const char* key;
    int32_t value;
};
// The int keys that read as something other than 0 when missing: the language is English
// (1) wherever the game starts, as the garage's first start makes it.
inline constexpr IntDefault kIntDefaults[] = {{language, 1}, {TrackLevel, 1}};
inline constexpr int32_t kDefaultLanguage = 1;

// The kind of a named key; nullopt for a key the table does not name (the built keys below
// all hold ints, and a script may store keys of its own).
inline std::optional<KeyKind> KindOf(std::string_view key) {
    auto is = [&](const char* name) { return key == name; };
    if (std::any_of(std::begin(kTextKeys), std::end(kTextKeys), is)) return KeyKind::Text;
    if (std::any_of(std::begin(kNamed), std::end(kNamed), is)) return KeyKind::Int;
    return std::nullopt;
}
// What a named int key reads as when missing.
inline int32_t DefaultOf(std::string_view key) {
    for (const IntDefault& d : kIntDefaults)
        if (key == d.key) return d.value;
    return 0;
}

// Ownership of cars (0..6) and tracks (0..7): 1 when owned.
inline std::string CarBought(int car) { return "car" + std::to_string(car) + "_buy"; }
inline std::string TrackBought(int track) { return "track" + std::to_string(track) + "_buy"; }

// Visual parts per car, by the kind's words: 3 when the design is owned; the design fitted.
inline std::string PartOwned(int car, const ItemTypeWords& kind, int design) {
    return std::to_string(car) + std::string(kind.owned) + std::to_string(design);
}
inline std::string PartFitted(int car, const ItemTypeWords& kind) {
    return std::to_string(car) + std::string(kind.fitted);
}
inline std::string PartOwned(int car, ItemType kind, int design) { return PartOwned(car, WordsOf(kind), design); }
inline std::string PartFitted(int car, ItemType kind) { return PartFitted(car, WordsOf(kind)); }

// Paint per car: by garage index, or by the text id a car model's paint loader carries.
inline std::string CarColor(int car) { return "CarColor" + std::to_string(car); }
inline std::string CarColorRims(int car) { return "CarColorRims" + std::to_string(car); }
inline std::string CarColor(std::string_view carId) { return "CarColor" + std::string(carId); }
inline std::string CarColorRims(std::string_view carId) { return "CarColorRims" + std::string(carId); }

// Performance upgrade levels per car (0..5).
inline std::string Speed(int car) { return "Speed" + std::to_string(car); }
inline std::string Brake(int car) { return "Brake" + std::to_string(car); }
inline std::string EngineTorque(int car) { return "EngineTorque" + std::to_string(car); }
inline std::string EngineRPM(int car) { return "EngineRPM" + std::to_string(car); }
inline std::string Car(int car) { return "Car" + std::to_string(car); }

// The story map's sectors (1..3) and career levels (1..3).
inline std::string UnclockSector(int sector) { return "UnclockSector" + std::to_string(sector); }
inline std::string CareerTrack(int level) { return "CareerTrack" + std::to_string(level); }

// Our own: the best won score per track number (1..8) and mode.
inline std::string BestScore(int track, int mode) {
    return "BestScore" + std::to_string(track) + "_" + std::to_string(mode);
}

}  // namespace cs::keys

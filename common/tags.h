#pragma once
// Object tags the game sets and tests, and which of them count as the player's car: gates,
// the finish line and most objectives accept all three car tags; respawn volumes and blocks
// only the first two.
#include <string>

namespace cs::tags {

inline constexpr const char* Player = "Player";
inline constexpr const char* Untagged = "Untagged";
inline constexpr const char* Player_Car = "Player_Car";
inline constexpr const char* Wall = "Wall";
inline constexpr const char* Finish = "Finish";
inline constexpr const char* Menu = "Menu";
inline constexpr const char* Garage = "Garage";

inline bool IsCarTag(const std::string& tag) { return tag == Player || tag == Untagged || tag == Player_Car; }
inline bool IsPlayerOrUntagged(const std::string& tag) { return tag == Player || tag == Untagged; }

}  // namespace cs::tags

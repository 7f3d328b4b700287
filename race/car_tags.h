#pragma once
// Which colliders count as the player's car. Gates, the finish line and most objectives
// accept all three tags; respawn volumes and blocks only the first two.
#include <string>

namespace cs {

inline bool IsCarTag(const std::string& tag) {
    return tag == "Player" || tag == "Untagged" || tag == "Player_Car";
}

inline bool IsPlayerOrUntagged(const std::string& tag) {
    return tag == "Player" || tag == "Untagged";
}

}  // namespace cs

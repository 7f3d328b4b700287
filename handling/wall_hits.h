#pragma once
// WallHits: counts the times the car it rides on runs into a wall (a new contact with an
// object tagged "Wall"), the same contacts that throw a live drift combo away. Contacts
// within half a second of the last one are the same hit (a car scraping along, or touching
// two pieces of the wall at once).
#include <vector>

#include "engine/component.h"

namespace cs {

class WallHits : public Component {
    CS_COMPONENT(WallHits)
public:
    int count = 0;
    std::vector<double> seconds;  // game time of each hit

    static constexpr double kSameHitSeconds = 0.5;

    void OnCollisionEnter(Collision& collision) override;

private:
    double last_ = -1;  // game time of the latest contact
};

}  // namespace cs

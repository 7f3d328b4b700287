#pragma once
// WallHits: counts the times the car it rides on runs into a wall (a new contact with an
// object tagged "Wall"), the same contacts that throw a live drift combo away.
#include "platform/component.h"

namespace cs {

class WallHits : public Component {
    CS_COMPONENT(WallHits)
public:
    int count = 0;
    double lastSeconds = -1;  // game time of the latest hit

    void OnCollisionEnter(Collision& collision) override;
};

}  // namespace cs

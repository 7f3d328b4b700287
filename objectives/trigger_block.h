#pragma once
// Trigger_block: a block the car knocks away: entering it (tags "Player" or "Untagged")
// adds 1 to "Enter" and removes the block at once.
#include "engine/component.h"

namespace cs {

class Trigger_block : public Component {
    CS_COMPONENT(Trigger_block)
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace cs

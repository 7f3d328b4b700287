#pragma once
// GateCheck: what the race manager reads of a gate: whether the car has passed it. The gate
// itself (objectives/Trigger_checkpoint) decides when; the manager only counts, so the race
// does not depend on the objectives built on top of it.
#include "engine/component.h"

namespace cs {

class GateCheck : public Component {
public:
    bool check = false;
};

}  // namespace cs

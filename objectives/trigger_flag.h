#pragma once
// TriggerFlag: a bonus flag (id_flag 2, +400 to "pointflags") or a penalty flag (id_flag 1,
// -200 while "pointflags" is at least 200). Flags stay: every pass counts again.
#include "engine/component.h"

namespace cs {

class TriggerFlag : public Component {
    CS_COMPONENT(TriggerFlag)
public:
    int id_flag = 0;

    static constexpr int kPenalty = 1;
    static constexpr int kBonus = 2;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace cs

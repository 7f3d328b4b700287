/*
 * Handles rim designs as groups of objects that are switched together. designCount decides which
 * groups Fit accepts, while SetRing does the switching and skips unset references.
 */
#include <string>

#include "engine/game_object.h"
#include "tuning/part_holders.h"

namespace cs {

void T_Rings::SetRing(int id, bool state) {
    if (id < 0 || id >= kGroups) return;
    for (const Ref<GameObject>& rim : Ring[static_cast<size_t>(id)])
        if (rim) rim->SetActive(state);
}

int T_Rings::designCount() const {
    // With groups 0, 1 and 3 filled the count is 2: the gap at 2 ends it, so Fit refuses group 3.
    int count = 0;
    while (count < kGroups && !Ring[static_cast<size_t>(count)].empty()) ++count;
    return count;
}

void T_Rings::Fit(int id) {
    if (id < 0 || id >= designCount()) return;
    for (int group = 0; group < kHiddenGroups; ++group) SetRing(group, false);
    SetRing(id, true);
}

void T_Rings::VisitFields(FieldVisitor& visitor) const {
    for (int group = 0; group < kGroups; ++group) {
        const std::string name = "Ring_" + std::to_string(group);
        for (const Ref<GameObject>& rim : Ring[static_cast<size_t>(group)])
            visitor.Field(name, -1, rim.object(), FieldKind::Object);
    }
}

}  // namespace cs

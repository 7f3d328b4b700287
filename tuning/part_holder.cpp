#include "tuning/part_holder.h"

#include "common/profile_keys.h"
#include "engine/game_object.h"
#include "store/profile_store.h"

namespace cs {

void PartHolder::Start() {
    const int stored = profile().ReadInt(keys::PartFitted(carID, kind_), 0);
    Fit(stored >= 0 && stored < designCount() ? stored : 0);
}

void DesignHolder::SetDesign(int id, bool state) {
    if (id < 0 || id >= designCount()) return;
    for (const Ref<GameObject>& design : designs)
        if (design) design->SetActive(false);
    if (GameObject* chosen = designs[static_cast<size_t>(id)].get()) chosen->SetActive(state);
}

}  // namespace cs

/*
 * Switches a part's designs by activating and deactivating their objects. Start turns the stored
 * number into a design and hands it to Fit, which hides designs first and then shows one, both
 * through Show.
 */
#include "tuning/part_holder.h"

#include <algorithm>
#include <string>

#include "common/profile_keys.h"
#include "engine/game_object.h"
#include "store/profile_store.h"

namespace cs {

void PartHolder::Start() {
    const int stored = profile().ReadInt(keys::PartFitted(carID, kind_->keys), 0);
    Fit(stored >= 0 && stored < designCount() ? stored : 0);
}

// The id is not checked here; Fit passes only indices inside designs.
void PartHolder::Show(int id, bool state) {
    for (const Ref<GameObject>& object : designs[static_cast<size_t>(id)])
        if (object) object->SetActive(state);
}

void PartHolder::Fit(int id) {
    if (id < 0 || id >= designCount()) return;
    // With hiddenBeforeFit 6 and 11 designs, 0 to 5 go off; with 3 designs, min keeps the loop
    // inside the table.
    const int hidden = kind_->hiddenBeforeFit > 0 ? std::min(kind_->hiddenBeforeFit, designCount()) : designCount();
    for (int design = 0; design < hidden; ++design) Show(design, false);
    Show(id, true);
}

void PartHolder::VisitFields(FieldVisitor& visitor) const {
    for (size_t d = 0; d < designs.size(); ++d) {
        const std::string own = std::string(kind_->designField) + "_" + std::to_string(d);
        const std::string_view field = kind_->fieldPerDesign ? std::string_view(own) : kind_->designField;
        const int index = kind_->fieldPerDesign ? -1 : static_cast<int>(d);
        for (const Ref<GameObject>& object : designs[d])
            visitor.Field(field, index, object.object(), FieldKind::Object);
    }
}

}  // namespace cs

#pragma once
// PartHolder: one part kind on a car model. It knows the car's number in the part keys and
// the objects of each design, and when the car model starts it puts on the design the
// profile says is fitted (car number + the kind's fitted-design word, "3BodyID"). A stored
// design outside the holder's table fits design 0.
//
// Its kind is a row (tuning/part_kind.h), which also gives the type name scripts and
// messages see ("T_Rings", "T_body") and the names of its fields.
#include <vector>

#include "core/fields.h"
#include "core/ref.h"
#include "engine/component.h"
#include "tuning/part_kind.h"

namespace cs {

class PartHolder : public Component {
public:
    int carID = 0;  // the car number of the part keys (a scene value)
    // Entry i is design i: its objects (one for a part on the car, one a wheel for rims);
    // an entry without objects stands for "no part of this kind".
    std::vector<std::vector<Ref<GameObject>>> designs;

    explicit PartHolder(const PartKind& kind) : kind_(&kind) {}

    const char* typeName() const override { return kind_->holderType; }
    const PartKind& kind() const { return *kind_; }

    void Start() override;

    // How many designs the holder offers (0..count-1).
    int designCount() const { return static_cast<int>(designs.size()); }
    // Puts design `id` on the car the way a chosen design goes on: the kind's designs come
    // off first (rims: groups 0 to 5 only, as the game does). An id outside the table
    // changes nothing.
    void Fit(int id);

    void VisitFields(FieldVisitor& visitor) const override;

private:
    void Show(int id, bool state);

    const PartKind* kind_;
};

}  // namespace cs

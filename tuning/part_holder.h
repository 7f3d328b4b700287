#pragma once
// PartHolder: one visual part kind on a car model (rims, mirrors, spoilers, bumpers, side
// panels, body kits). It knows the car's number in the part keys and the objects of each
// design, and when the car model starts it puts on the design the profile says is fitted
// (car number + the kind's fitted-design word, "3BodyID"). A stored design outside the
// holder's table fits design 0.
//
// The members are thin classes under the game's names (part_holders.h); what tells them
// apart is their ItemType. DesignHolder is the shape of six of them, one object per design;
// the rims keep groups of objects (T_Rings).
#include <vector>

#include "common/item_type.h"
#include "core/fields.h"
#include "core/ref.h"
#include "engine/component.h"

namespace cs {

class PartHolder : public Component {
public:
    int carID = 0;  // the car number of the part keys (a scene value)

    void Start() override;

    ItemType kind() const { return kind_; }
    // How many designs the holder offers (0..count-1).
    virtual int designCount() const = 0;
    // Puts design `id` on the car the way a chosen design goes on: the other designs of the
    // kind come off. An id outside the table changes nothing.
    virtual void Fit(int id) = 0;

protected:
    explicit PartHolder(ItemType kind) : kind_(kind) {}

private:
    ItemType kind_;
};

// One object per design; an empty entry stands for "no part of this kind".
class DesignHolder : public PartHolder {
public:
    std::vector<Ref<GameObject>> designs;  // entry i is design i

    int designCount() const override { return static_cast<int>(designs.size()); }
    void Fit(int id) override { SetDesign(id, true); }
    // Hides every design, then shows or hides design `id` by `state`; an id outside the
    // table changes nothing.
    void SetDesign(int id, bool state);

    void VisitFields(FieldVisitor& visitor) const override { VisitNamedFields(visitor, field_, designs); }

protected:
    // `field`: the game's name of the design list ("body", "Spoilers").
    DesignHolder(ItemType kind, const char* field) : PartHolder(kind), field_(field) {}

private:
    const char* field_;
};

}  // namespace cs

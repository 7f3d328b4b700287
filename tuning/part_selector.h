#pragma once
// PartSelector: one part kind's half on the tuning screen. It writes the prices into the
// design buttons' price texts, shows the lock of every design the car on display does not
// own, and handles a press on a design button: an owned design is fitted at once and
// stored; one not owned goes on the car as a preview and is offered through the shop's
// purchase window. A preview that is not bought stays on the car until the car model
// starts again (its holder then fits the stored design).
//
// It works on the one active holder of its kind (the car on display) and refreshes its
// prices and locks each time the tuning screen opens. Nothing happens for a design outside
// the tables or for a car the player does not own. Its kind is a row (tuning/part_kind.h),
// which gives its type name ("T_body_Selection") and the name its buttons bind Select
// under ("SelectBody").
#include "core/ref.h"
#include "engine/component.h"
#include "tuning/part_holder.h"
#include "tuning/part_kind.h"
#include "tuning/t_shop.h"

namespace cs {

class PartSelector : public Component {
public:
    Ref<T_Shop> tShop;  // looked up on the screen

    explicit PartSelector(const PartKind& kind) : kind_(&kind) {}

    const char* typeName() const override { return kind_->selectorType; }
    const PartKind& kind() const { return *kind_; }

    void Start() override { Refresh(); }
    void OnEnable() override { Refresh(); }

    // The choose operation: design `id` of the car on display.
    void Select(int id);
    // Sets every lock mark of the kind from the profile.
    void UpdateLocks();
    // The holder found by the last look-up.
    PartHolder* holder() const { return holder_.get(); }

private:
    void Refresh();
    PartHolder* FindHolder();

    const PartKind* kind_;
    Ref<PartHolder> holder_;
};

}  // namespace cs

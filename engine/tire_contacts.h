#pragma once
// Tire contacts: what each tire in the scenes touches, as of the last physics step. The
// components that own tires publish them (a car's wheels); whoever draws or sounds tires (the
// front end's skid marks, smoke and squeal) reads only this list, so neither knows the other.
#include <cstdint>
#include <vector>

#include "core/vec.h"
#include "engine/component.h"

namespace cs {

class Scene;

struct TireContact {
    uintptr_t id = 0;        // stable per tire while it lives
    Vec3 contact;            // ground contact point, world
    Vec3 right{1, 0, 0};     // axle direction, world
    float sidewaysSlip = 0;  // sideways sliding speed at the contact, m/s
    float forwardSlip = 0;   // share of grip used by drive or brakes, 0..1 (1 spinning or locked)
    bool grounded = false;
    bool rear = false;
    float width = 0.22f;  // metres
};

// A component with tires of its own: adds each of them to the list.
class TireContactPublisher : public Component {
public:
    virtual void PublishTires(std::vector<TireContact>& out) const = 0;
};

// Every tire the active and enabled publishers of the scenes hold, scene by scene (`out` is
// cleared first).
void CollectTireContacts(const std::vector<Scene*>& scenes, std::vector<TireContact>& out);

}  // namespace cs

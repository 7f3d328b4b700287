#pragma once
// Parallax: a scrolling picture (a sky band). Every frame the horizontal texture offset of its
// object's material is start + game seconds since start-up x speed, which scrolls it sideways
// without end; the vertical offset stays.
#include "core/vec.h"
#include "engine/component.h"

namespace cs {

class Parallax : public Component {
    CS_COMPONENT(Parallax)
public:
    float speed = 0.5f;  // texture widths per second
    float start = 0;     // offset at start-up
    Vec2 offset;         // the offset applied last

    void Start() override;
    void Update() override;

private:
    double startTime_ = 0;
};

}  // namespace cs

/*
 * Computes the offset from elapsed time instead of adding to it each frame: 3 s at speed 0.5 from
 * start 0 gives 1.5.
 */
#include "objectives/parallax.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/time.h"

namespace cs {

void Parallax::Start() { startTime_ = time().time(); }

void Parallax::Update() {
    offset.x = start + static_cast<float>(time().time() - startTime_) * speed;
    auto* renderer = gameObject().Get<MeshRenderer>();
    if (renderer && renderer->material) renderer->material->textureOffset = offset;
}

}  // namespace cs

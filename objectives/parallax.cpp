/*
 * Scrolls a texture by working out its offset afresh from elapsed time, so rounding does not build
 * up.
 */
#include "objectives/parallax.h"

#include "core/time.h"
#include "engine/game_object.h"
#include "engine/render.h"

namespace cs {

void Parallax::Start() { startTime_ = time().time(); }

void Parallax::Update() {
    // At speed 0.5, 3 s add 1.5.
    offset.x = start + static_cast<float>(time().time() - startTime_) * speed;
    auto* renderer = gameObject().Get<MeshRenderer>();
    if (renderer && renderer->material) renderer->material->textureOffset = offset;
}

}  // namespace cs

#include "handling/wall_hits.h"

#include "common/tags.h"
#include "platform/collision.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace cs {

void WallHits::OnCollisionEnter(Collision& collision) {
    if (!collision.gameObject || collision.gameObject->tag != tags::Wall) return;
    ++count;
    lastSeconds = time().time();
}

}  // namespace cs

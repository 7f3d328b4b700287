/*
 * Counts contacts with wall objects and stores the time of each counted hit, folding repeats in
 * quick succession into one.
 */
#include "handling/wall_hits.h"

#include "common/tags.h"
#include "core/time.h"
#include "engine/collision.h"
#include "engine/game_object.h"

namespace cs {

void WallHits::OnCollisionEnter(Collision& collision) {
    if (!collision.gameObject || collision.gameObject->tag != tags::Wall) return;
    const double now = time().time();
    if (last_ >= 0 && now - last_ < kSameHitSeconds) {
        // A repeat restarts the window, so contacts at 0, 0.4 and 0.8 seconds make a single hit.
        last_ = now;
        return;
    }
    last_ = now;
    ++count;
    seconds.push_back(now);
}

}  // namespace cs

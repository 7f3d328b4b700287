#pragma once
// Finish: the finish line. The car entering it on a complete, undecided run is stopped at
// once, its drift scoring stops (a live combo is not banked, and the HUD shows what it was
// worth), and one second of game time
// later the win panel comes up while the world slows almost to a standstill. A lost run
// (before the line or during that second) is neither won nor slowed.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class PlayManager;

class Finish : public Component {
    CS_COMPONENT(Finish)
public:
    Ref<PlayManager> man;  // the scene's race manager, set by the track builder
    CS_FIELDS(man)

    static constexpr float kWinTimeScale = 0.01f;

    void OnTriggerEnter(Collider& other) override;

private:
    Routine WinRoutine();
};

}  // namespace cs

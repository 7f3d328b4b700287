#pragma once
// Coin: a coin along a track. The car (any car tag) entering its volume picks it up (worth
// `value` coins) into the run's RunCoins and the coin is gone; within the magnet radius of
// RunCoins it flies to the car first. It spins in place while it waits. The run it belongs to
// is its own scene's: the scene's one PlayManager, found at start-up.
#include "core/ref.h"
#include "core/vec.h"
#include "engine/component.h"

namespace cs {

class PlayManager;
class RunCoins;

class Coin : public Component {
    CS_COMPONENT(Coin)
public:
    int value = 1;          // coins it is worth
    float flySpeedMs = 30;  // towards the car once inside the magnet radius
    float spinDegPerS = 180;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    RunCoins* Counter() const;

    Ref<PlayManager> man_;
    mutable Ref<RunCoins> counter_;  // the run's counter once found on the manager's object
    // One frame's turn, kept for the frame time and speed it was made for: the same
    // quaternion Quat::Euler gives, without its trigonometry every frame.
    Quat spinStep_;
    float spinStepDeg_ = 0;
    bool spinStepMade_ = false;
    bool taken_ = false;
};

}  // namespace cs

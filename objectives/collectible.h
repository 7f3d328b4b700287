#pragma once
// Collectible: what circles, crash boxes, flag checkpoints and flag points share. The car
// (any of the three car tags) entering the volume adds 1 to a lifetime tally in the
// profile; the object then removes itself a while after the car entered or left it. Every
// entry counts, also a second one before the object is gone.
#include <string>

#include "engine/component.h"

namespace cs {

class Collectible : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    // tallyKey: the profile counter (empty: nothing counted); a delay < 0 means "not then".
    Collectible(std::string tallyKey, float removeAfterEnter, float removeAfterExit)
        : tallyKey_(std::move(tallyKey)), removeAfterEnter_(removeAfterEnter), removeAfterExit_(removeAfterExit) {}

private:
    Routine Exit_trig(float delaySeconds);

    std::string tallyKey_;
    float removeAfterEnter_;
    float removeAfterExit_;
};

class TriggerCircle : public Collectible {
    CS_COMPONENT(TriggerCircle)
public:
    TriggerCircle() : Collectible("pointcircle", -1, 2) {}
};

class CrashBox : public Collectible {
    CS_COMPONENT(CrashBox)
public:
    CrashBox() : Collectible("crashbox", -1, 2) {}
};

class FlagCheckPoint : public Collectible {
    CS_COMPONENT(FlagCheckPoint)
public:
    FlagCheckPoint() : Collectible("point_checkpoint", 1, -1) {}
};

class FlagPoint : public Collectible {
    CS_COMPONENT(FlagPoint)
public:
    FlagPoint() : Collectible("", -1, 2) {}
};

}  // namespace cs

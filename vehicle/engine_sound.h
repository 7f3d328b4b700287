#pragma once
// EngineSound: the car's engine note. A looping "engine" voice (the AudioSource on the same
// object) whose pitch follows the rpm, as an engine's firing rate does, and whose loudness
// follows the load: louder on the throttle, quieter coasting. Slow motion lowers the note
// with everything else and a paused game (time scale near 0) keeps it silent. A car whose
// engine is off (the garage's car on show) or whose controller is disabled makes no sound.
#include "core/ref.h"
#include "engine/component.h"

namespace cs {

class AudioSource;
class VehicleController;

class EngineSound : public Component {
    CS_COMPONENT(EngineSound)
public:
    Ref<VehicleController> car;  // found on this object when left empty
    Ref<AudioSource> source;     // found on this object when left empty
    float rpmAtPitchOne = 1500;  // rpm at which the clip plays at its own speed
    float idleVolume = 0.22f;    // coasting
    float loadVolume = 0.38f;    // added at full throttle

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // The voice's pitch for an engine speed and a time scale.
    float PitchFor(float rpm, float timeScale) const;
};

}  // namespace cs

/*
 * Each frame Update stops the voice if the engine isn't running, or else keeps it playing and sets
 * its pitch and volume from the car's rpm and throttle.
 */
#include "vehicle/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "core/time.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

void EngineSound::Awake() {
    if (!car) car = gameObject().Get<VehicleController>();
    if (!source) source = gameObject().Get<AudioSource>();
}

// With the default 1500 rpm, 3000 rpm gives pitch 2, and half-speed time lowers that to 1. The max
// keeps a zero rpmAtPitchOne from dividing by zero.
float EngineSound::PitchFor(float rpm, float timeScale) const {
    const float pitch = std::clamp(rpm / std::max(rpmAtPitchOne, 1.0f), 0.4f, 6.0f);
    return pitch * std::clamp(timeScale, 0.3f, 1.0f);
}

void EngineSound::Update() {
    AudioSource* voice = source.get();
    if (!voice) return;
    const VehicleController* c = car.get();
    const bool running = c && c->isActiveAndEnabled() && c->engineRunning;
    if (!running) {
        voice->Stop();
        return;
    }
    if (!voice->isPlaying()) voice->Play();
    const float scale = time().timeScale();
    const float load = c->canControl ? std::fabs(std::clamp(c->throttleInput, -1.0f, 1.0f)) : 0.0f;
    voice->pitch = PitchFor(c->engineRPM(), scale);
    // Near a standstill of time the voice is muted but goes on playing, so it needs no restart
    // afterwards.
    voice->volume = scale < 0.05f ? 0.0f : idleVolume + loadVolume * load;
    voice->Apply();
}

void EngineSound::OnDisable() {
    if (AudioSource* voice = source.get()) voice->Stop();
}

}  // namespace cs

#pragma once
// TireSqueal: one looping "squeal" voice whose loudness follows the hardest-sliding rear
// tire, and whose pitch rises a little with it.
#include <vector>

#include "engine/audio.h"
#include "frontend/tire_effects.h"

namespace cs {

class TireSqueal {
public:
    explicit TireSqueal(AudioDevice& audio) : audio_(audio) {}
    ~TireSqueal();
    TireSqueal(const TireSqueal&) = delete;
    TireSqueal& operator=(const TireSqueal&) = delete;
    void Update(const std::vector<TireContact>& tires, float timeScale);

private:
    AudioDevice& audio_;
    VoiceId voice_ = 0;
};

}  // namespace cs

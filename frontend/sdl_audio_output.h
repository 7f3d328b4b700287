#pragma once
// SdlAudioOutput: an SDL audio device that plays a Mixer. Opening fails quietly (one log
// line) where no sound device exists, as on CI machines; the game then stays silent.
#include <memory>

#include "core/log.h"
#include "frontend/mixer.h"

namespace cs {

class SdlAudioOutput {
public:
    static constexpr int kSampleRate = 48000;
    // nullptr when no device could be opened.
    static std::unique_ptr<SdlAudioOutput> Open(Mixer& mixer, Log& log);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

private:
    SdlAudioOutput(Mixer& mixer) : mixer_(mixer) {}
    static void Callback(void* self, unsigned char* stream, int bytes);
    Mixer& mixer_;
    unsigned device_ = 0;
};

}  // namespace cs

#pragma once
// Mixer: the game's AudioDevice without any output attached. It mixes synthesised one-shot
// clips and looping voices into interleaved stereo floats; the SDL device pulls from
// Render on its own thread, so every call takes the lock.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "frontend/sound_synth.h"

namespace cs {

class Mixer : public AudioDevice {
public:
    explicit Mixer(int sampleRate = 48000);

    void PlayOneShot(const AudioClip& clip, float volume) override;
    VoiceId StartVoice(const AudioClip& clip, float volume, float pitch) override;
    void SetVoice(VoiceId voice, float volume, float pitch) override;
    void StopVoice(VoiceId voice) override;
    void SetPaused(bool paused) override;
    bool paused() const override;
    void SetMasterVolume(float volume) override;
    float masterVolume() const override;

    // Fills `frames` stereo frames (2 floats each). Paused output is silence and keeps
    // every clip where it stood.
    void Render(float* out, int frames);
    int sampleRate() const { return rate_; }
    int playing() const;

private:
    struct Playing {
        VoiceId id;
        const SynthClip* clip;
        double position = 0;  // samples
        float volume = 1;
        float pitch = 1;
        float smoothedVolume = 0;  // eases toward volume so changes never click
    };
    const SynthClip* ClipFor(const std::string& name);

    mutable std::mutex mutex_;
    int rate_;
    std::map<std::string, SynthClip> clips_;
    std::vector<Playing> playing_;
    VoiceId nextId_ = 0;
    float master_ = 1;
    bool paused_ = false;
};

}  // namespace cs

#pragma once
// Audio: a device that mixes one-shot clips and looping voices, and the AudioSource
// component that plays through it. Clips are named; the window's mixer synthesises or
// loads each name once. A headless run uses SilentAudio, which only counts.
#include <cstdint>
#include <string>

#include "engine/component.h"

namespace cs {

struct AudioClip {
    std::string name;  // "buy", "error", "click", "box", "engine", "squeal", ...
    bool empty() const { return name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

using VoiceId = uint32_t;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
    // A looping voice whose pitch (1 = recorded) and volume can follow the game.
    virtual VoiceId StartVoice(const AudioClip& clip, float volume, float pitch) = 0;
    virtual void SetVoice(VoiceId voice, float volume, float pitch) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    // "Pause all output": every clip and voice stands still while paused.
    virtual void SetPaused(bool paused) = 0;
    virtual bool paused() const = 0;
    virtual void SetMasterVolume(float volume) = 0;  // 0..1
    virtual float masterVolume() const = 0;
};

class SilentAudio final : public AudioDevice {
public:
    void PlayOneShot(const AudioClip& clip, float) override {
        ++oneShots;
        lastClip = clip.name;
    }
    VoiceId StartVoice(const AudioClip&, float, float) override { return ++nextVoice_; }
    void SetVoice(VoiceId, float, float) override {}
    void StopVoice(VoiceId) override {}
    void SetPaused(bool p) override { paused_ = p; }
    bool paused() const override { return paused_; }
    void SetMasterVolume(float v) override { volume_ = v; }
    float masterVolume() const override { return volume_; }

    int oneShots = 0;
    std::string lastClip;

private:
    bool paused_ = false;
    float volume_ = 1;
    VoiceId nextVoice_ = 0;
};

class AudioSource : public Component {
    CS_COMPONENT(AudioSource)
public:
    AudioClip clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    bool isPlaying() const { return voice_ != 0; }
    // Pushes volume and pitch to a playing loop (engine sound each frame).
    void Apply();

    void Awake() override;
    void OnDisable() override;

private:
    VoiceId voice_ = 0;
};

}  // namespace cs

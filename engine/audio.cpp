/*
 * Plays clips through the engine's audio device, keeping a voice id only for loops, so Stop and
 * Apply have no effect on one-shots.
 */
#include "engine/audio.h"

#include "engine/engine.h"

namespace cs {

// voice_ stays 0, so a copy never stops or retunes the original's loop.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

AudioSource::~AudioSource() = default;

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (clip.empty()) return;
    if (!loop) {
        engine().audio().PlayOneShot(clip, volume);
        return;
    }
    // Playing again while looping keeps the running voice, even if clip has changed.
    if (voice_ == 0) voice_ = engine().audio().StartVoice(clip, volume, pitch);
}

void AudioSource::Stop() {
    if (voice_ != 0) engine().audio().StopVoice(voice_);
    voice_ = 0;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    // A volume of 0.5 with volumeScale 0.5 plays at 0.25.
    if (!oneShot.empty()) engine().audio().PlayOneShot(oneShot, volume * volumeScale);
}

void AudioSource::Apply() {
    if (voice_ != 0) engine().audio().SetVoice(voice_, volume, pitch);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace cs

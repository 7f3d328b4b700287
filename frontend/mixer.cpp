/*
 * Keeps a list of playing sounds and sums them into the output when Render is called. Clips are
 * synthesised on first use and kept, and each playing entry points into that map while holding its
 * own position, volume and pitch. The control calls and Render share this state under one mutex.
 */
#include "frontend/mixer.h"

#include <algorithm>
#include <cmath>

#include "core/vec.h"

namespace cs {

namespace {
constexpr size_t kMaxPlaying = 32;
// Gentle limiter: loud mixes saturate instead of wrapping.
float SoftClip(float x) { return std::tanh(x); }
}  // namespace

Mixer::Mixer(int sampleRate) : rate_(sampleRate) {}

// The caller must hold mutex_. Map nodes do not move and clips are never erased, so the returned
// pointer stays good for every Playing entry. A clip without samples gives nullptr, which also
// keeps the modulo in Render from dividing by zero.
const SynthClip* Mixer::ClipFor(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) it = clips_.emplace(name, SynthesizeClip(name, rate_)).first;
    return it->second.samples.empty() ? nullptr : &it->second;
}

void Mixer::PlayOneShot(const AudioClip& clip, float volume) {
    std::lock_guard lock(mutex_);
    const SynthClip* c = ClipFor(clip.name);
    if (!c || playing_.size() >= kMaxPlaying) return;
    // The smoothed volume starts at the target, so a short sound keeps its attack; StartVoice
    // begins at 0 and fades in.
    playing_.push_back({++nextId_, c, 0, volume, 1, volume});
}

VoiceId Mixer::StartVoice(const AudioClip& clip, float volume, float pitch) {
    std::lock_guard lock(mutex_);
    const VoiceId id = ++nextId_;
    if (const SynthClip* c = ClipFor(clip.name); c && playing_.size() < kMaxPlaying)
        playing_.push_back({id, c, 0, volume, pitch, 0});
    // SetVoice and StopVoice find no entry for such an id and do nothing.
    return id;  // an id even for silence, so the caller's bookkeeping stays simple
}

void Mixer::SetVoice(VoiceId voice, float volume, float pitch) {
    std::lock_guard lock(mutex_);
    for (auto& p : playing_)
        if (p.id == voice) {
            p.volume = std::max(0.0f, volume);
            p.pitch = Clamp(pitch, 0.05f, 8.0f);
        }
}

void Mixer::StopVoice(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(playing_, [&](const Playing& p) { return p.id == voice; });
}

void Mixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool Mixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = Clamp01(volume);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

int Mixer::playing() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(playing_.size());
}

void Mixer::Render(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    // Volume eases over about 10 ms.
    const float ease = 1.0f - std::exp(-1.0f / (0.01f * static_cast<float>(rate_)));
    for (auto& p : playing_) {
        const auto& s = p.clip->samples;
        const double len = static_cast<double>(s.size());
        for (int f = 0; f < frames; ++f) {
            // A one-shot ends at its last sample, since there is no next one to blend with.
            // Setting the position to len marks it for removal below.
            if (!p.clip->loops && p.position >= len - 1) {
                p.position = len;
                break;
            }
            const auto i0 = static_cast<size_t>(p.position);
            // Wraps to sample 0 at the end of a loop. Position 2.25 gives 0.75 of sample 2 plus
            // 0.25 of sample 3.
            const size_t i1 = (i0 + 1) % s.size();
            const float frac = static_cast<float>(p.position - static_cast<double>(i0));
            const float sample = s[i0] + (s[i1] - s[i0]) * frac;
            p.smoothedVolume += (p.volume - p.smoothedVolume) * ease;
            const float v = sample * p.smoothedVolume * master_;
            out[2 * f] += v;
            out[2 * f + 1] += v;
            p.position += p.pitch;
            // fmod rather than one subtraction, as a high pitch can pass a very short loop more
            // than once.
            if (p.clip->loops && p.position >= len) p.position = std::fmod(p.position, len);
        }
    }
    std::erase_if(playing_, [](const Playing& p) {
        return !p.clip->loops && p.position >= static_cast<double>(p.clip->samples.size());
    });
    for (int i = 0; i < 2 * frames; ++i) out[i] = SoftClip(out[i]);
}

}  // namespace cs

#include "frontend/sound_synth.h"

#include <cmath>
#include <cstdint>

#include "core/vec.h"

namespace cs {

namespace {

// Deterministic noise so a clip sounds the same on every start.
struct Noise {
    uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

float Envelope(float t, float attack, float length) {
    if (t < attack) return t / attack;
    return std::exp(-5.0f * (t - attack) / length);
}

// Engine at pitch 1: a firing pulse of 40 Hz with harmonics and a little roughness.
// The loop holds a whole number of cycles so pitch changes never click.
SynthClip EngineNote(int rate) {
    constexpr float kBase = 40.0f;
    constexpr int kCycles = 8;
    const int n = static_cast<int>(std::lround(rate * kCycles / kBase));
    SynthClip clip{std::vector<float>(static_cast<size_t>(n)), true};
    for (int i = 0; i < n; ++i) {
        const float loop = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float phase = kCycles * loop;
        // Roughness from partials that are whole multiples of the loop rate: periodic too.
        const float rough =
            0.04f * std::sin(3 * loop) + 0.03f * std::sin(11 * loop + 1) + 0.03f * std::sin(13 * loop + 2);
        const float tone = 0.55f * std::sin(phase) + 0.3f * std::sin(2 * phase + 0.5f) +
                           0.18f * std::sin(3 * phase + 1.3f) + 0.1f * std::sin(5 * phase);
        const float pulse = std::pow(0.5f + 0.5f * std::sin(phase), 6.0f);
        clip.samples[static_cast<size_t>(i)] = 0.6f * tone + 0.35f * pulse + rough * (1 + tone);
    }
    return clip;
}

// Tire squeal: a wavering tone near 900 Hz over filtered noise, one second long.
SynthClip Squeal(int rate) {
    const int n = rate;
    SynthClip clip{std::vector<float>(static_cast<size_t>(n)), true};
    Noise noise;
    float lp = 0;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Vibrato of 6 Hz with a whole number of periods per loop.
        const float freq = 900.0f + 40.0f * std::sin(2 * kPi * 6.0f * t);
        phase += 2 * kPi * freq / rate;
        lp = lp * 0.8f + noise.Next() * 0.2f;
        clip.samples[static_cast<size_t>(i)] =
            0.45f * static_cast<float>(std::sin(phase)) + 0.15f * static_cast<float>(std::sin(2 * phase)) + 0.5f * lp;
    }
    // Cross-fade the seam: the phase of the tone does not close exactly.
    const int fade = rate / 50;
    for (int i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        auto& head = clip.samples[static_cast<size_t>(i)];
        head = head * w + clip.samples[static_cast<size_t>(n - fade + i)] * (1 - w);
    }
    clip.samples.resize(static_cast<size_t>(n - fade));
    return clip;
}

using Voice = float (*)(float t, Noise& noise);

SynthClip OneShot(int rate, float seconds, Voice voice) {
    const int n = static_cast<int>(static_cast<float>(rate) * seconds);
    SynthClip clip{std::vector<float>(static_cast<size_t>(n)), false};
    Noise noise;
    for (int i = 0; i < n; ++i) clip.samples[static_cast<size_t>(i)] = voice(static_cast<float>(i) / rate, noise);
    return clip;
}

// A rising two-note chime: money spent on something good.
float Buy(float t, Noise&) {
    const float f = t < 0.09f ? 880.0f : 1318.5f;
    const float local = t < 0.09f ? t : t - 0.09f;
    return 0.5f * Envelope(local, 0.005f, 0.25f) * (std::sin(2 * kPi * f * t) + 0.3f * std::sin(4 * kPi * f * t));
}

// A low buzzing double beep: not enough money.
float Error(float t, Noise&) {
    const bool gap = t > 0.12f && t < 0.17f;
    if (gap) return 0;
    const float square = std::sin(2 * kPi * 160.0f * t) > 0 ? 1.0f : -1.0f;
    return 0.25f * square * Envelope(std::fmod(t, 0.17f), 0.004f, 0.2f);
}

// A hollow knock with a crunch: a crash box breaking.
float Box(float t, Noise& noise) {
    const float knock = std::sin(2 * kPi * (140.0f - 200.0f * t) * t);
    return (0.6f * knock + 0.5f * noise.Next()) * Envelope(t, 0.002f, 0.12f);
}

// A short tick: a button press.
float Click(float t, Noise& noise) {
    return (0.5f * std::sin(2 * kPi * 2200.0f * t) + 0.2f * noise.Next()) * Envelope(t, 0.001f, 0.02f);
}

// The start's count: a clean beep on 3, 2 and 1, and a higher, longer one on "Go!", as a
// start light's tones.
float CountBeep(float t, Noise&) {
    return 0.45f * Envelope(t, 0.004f, 0.22f) *
           (std::sin(2 * kPi * 660.0f * t) + 0.25f * std::sin(4 * kPi * 660.0f * t));
}

float GoBeep(float t, Noise&) {
    return 0.5f * Envelope(t, 0.004f, 0.5f) *
           (std::sin(2 * kPi * 1320.0f * t) + 0.2f * std::sin(4 * kPi * 1320.0f * t));
}

// A distant crowd: band-limited noise that swells slowly, a two-second loop whose swell
// closes on itself.
SynthClip Crowd(int rate) {
    const int n = rate * 2;
    SynthClip clip{std::vector<float>(static_cast<size_t>(n)), true};
    Noise noise;
    float low = 0, lower = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        low = low * 0.9f + noise.Next() * 0.1f;
        lower = lower * 0.995f + low * 0.005f;
        const float swell = 0.7f + 0.3f * std::sin(kPi * t);
        clip.samples[static_cast<size_t>(i)] = (low - lower) * 1.6f * swell;
    }
    return clip;
}

}  // namespace

SynthClip SynthesizeClip(const std::string& name, int rate) {
    if (name == "engine") return EngineNote(rate);
    if (name == "crowd") return Crowd(rate);
    if (name == "squeal") return Squeal(rate);
    if (name == "buy") return OneShot(rate, 0.45f, Buy);
    if (name == "error") return OneShot(rate, 0.32f, Error);
    if (name == "box") return OneShot(rate, 0.35f, Box);
    if (name == "click") return OneShot(rate, 0.06f, Click);
    if (name == "count") return OneShot(rate, 0.28f, CountBeep);
    if (name == "go") return OneShot(rate, 0.6f, GoBeep);
    return {};
}

}  // namespace cs

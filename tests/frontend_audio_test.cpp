// The mixer and its synthesised clips, heard as numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frontend/mixer.h"

namespace cs {
namespace {

// Renders interleaved stereo, two floats a frame, and returns the level over both channels.
// Rendering also moves the mixer forward, so tests call it and drop the result to let time pass:
// at 48000 Hz, 4800 frames are 0.1 s.
float Rms(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixer.Render(out.data(), frames);
    double sum = 0;
    for (float v : out) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(out.size())));
}

TEST(Mixer, EveryNamedClipIsSynthesisedAndUnknownOnesAreSilent) {
    for (const char* name : {"engine", "squeal", "buy", "error", "box", "click"}) {
        const SynthClip clip = SynthesizeClip(name, 48000);
        EXPECT_FALSE(clip.samples.empty()) << name;
        float peak = 0;
        for (float s : clip.samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << name;
        // A clip may peak above full scale by itself, so this bound is looser than 1.
        EXPECT_LE(peak, 1.5f) << name;
    }
    EXPECT_TRUE(SynthClip{SynthesizeClip("nothing", 48000)}.samples.empty());
    Mixer mixer(48000);
    mixer.PlayOneShot({"nothing"}, 1);
    EXPECT_EQ(mixer.playing(), 0);
}

TEST(Mixer, OneShotsPlayOnceAndEnd) {
    Mixer mixer(48000);
    mixer.PlayOneShot({"click"}, 1);
    EXPECT_GT(Rms(mixer, 480), 0.01f);
    // One second is enough for the click to run out, and its voice must then be freed rather than
    // kept silent.
    Rms(mixer, 48000);
    EXPECT_EQ(mixer.playing(), 0);
    EXPECT_EQ(Rms(mixer, 480), 0.0f);
}

TEST(Mixer, EngineVoiceLoopsAndFollowsVolumeAndPitch) {
    Mixer mixer(48000);
    const VoiceId engine = mixer.StartVoice({"engine"}, 0.5f, 1);
    Rms(mixer, 4800);  // the volume eases in
    const float idle = Rms(mixer, 48000);
    EXPECT_GT(idle, 0.01f);
    EXPECT_EQ(mixer.playing(), 1) << "a loop never ends by itself";
    mixer.SetVoice(engine, 1.0f, 2.5f);
    Rms(mixer, 4800);
    // The volume doubles, but the pitch changes too and alters what the window contains, so only a
    // rise by half is required.
    EXPECT_GT(Rms(mixer, 48000), idle * 1.5f);
    mixer.StopVoice(engine);
    // Unlike a volume change, a stop has no fade: the very next block is exactly zero.
    EXPECT_EQ(Rms(mixer, 480), 0.0f);
}

TEST(Mixer, PauseSilencesEverythingAndResumesWhereItStood) {
    Mixer mixer(48000);
    mixer.StartVoice({"squeal"}, 1, 1);
    mixer.PlayOneShot({"buy"}, 1);
    Rms(mixer, 960);
    mixer.SetPaused(true);
    EXPECT_EQ(Rms(mixer, 48000), 0.0f);
    EXPECT_EQ(mixer.playing(), 2) << "a paused one-shot is kept, not skipped";
    mixer.SetPaused(false);
    EXPECT_GT(Rms(mixer, 960), 0.01f);
}

TEST(Mixer, MasterVolumeScalesTheMixAndZeroMutes) {
    Mixer loud(48000), quiet(48000);
    quiet.SetMasterVolume(0.25f);
    for (Mixer* m : {&loud, &quiet}) {
        m->StartVoice({"engine"}, 0.3f, 1);
        Rms(*m, 4800);
    }
    // Both mixers have rendered the same number of frames, so the two windows cover the same
    // stretch of the loop and differ only by the master volume.
    const float l = Rms(loud, 9600), q = Rms(quiet, 9600);
    EXPECT_NEAR(q / l, 0.25f, 0.05f);
    quiet.SetMasterVolume(0);
    EXPECT_EQ(Rms(quiet, 480), 0.0f);
    // Values above 1 are clamped, so the master volume can lower the mix but not boost it.
    quiet.SetMasterVolume(3);
    EXPECT_EQ(quiet.masterVolume(), 1.0f);
}

}  // namespace
}  // namespace cs

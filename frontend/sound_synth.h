#pragma once
// Procedural sound clips: every clip the game names is synthesised once at start-up, so
// the game ships no audio files. Mono float samples in -1..1.
#include <string>
#include <vector>

namespace cs {

struct SynthClip {
    std::vector<float> samples;
    bool loops = false;  // loops are built to repeat without a click at the seam
};

// The clip for a name ("engine", "squeal", "buy", "error", "box", "click", the start's
// "count" and "go"); an unknown
// name gives an empty clip, which plays as silence.
SynthClip SynthesizeClip(const std::string& name, int sampleRate);

}  // namespace cs

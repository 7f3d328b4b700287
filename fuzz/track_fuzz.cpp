// Fuzz target: the track data loader. Any text must load or be refused with a message, and a
// track that loads must give a road the game can build and sample.
#include <cstddef>
#include <cstdint>
#include <string>

#include "track/track_definition.h"
#include "track/track_geometry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cs::TrackDefinition track;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!cs::ParseTrackDefinition(text, "fuzz.json", track, error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    const cs::TrackGeometry geometry = cs::BuildTrackGeometry(track);
    cs::SampleTrackLine(track);
    for (float distance : {0.0f, track.spawnM, track.finishM, -1.0f, 1e9f})
        for (float side : {-1.0f, 1.0f}) cs::EdgeOpen(track, geometry, distance, side);
    return 0;
}

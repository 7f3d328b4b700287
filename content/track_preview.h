#pragma once
// A track's picture for the menu, drawn from its data alone: the road from above as a thick
// band on the ground theme's colour, a raised stretch drawn over the one it crosses, the
// checkpoint gates as yellow ticks, the finish as a chequered bar and the spawn as a green dot.
#include <cstdint>
#include <vector>

#include "content/track_definition.h"

namespace cs {

// RGBA8, `width` x `height`, rows top to bottom, world +Z up and +X right on the picture.
// A track without a centre line gives the plain background.
void DrawTrackPreview(const TrackDefinition& track, int width, int height, std::vector<uint8_t>& rgba);

}  // namespace cs

#pragma once
// What a track file's coins and level props become in its scene: coins, spinners, launchers
// and sound zones along the line, the scrolling cloud band, and the run's coin counter and
// nitrous boost on the race manager with their HUD button.
#include <string>

#include "engine/scene.h"
#include "track/track_geometry.h"

namespace cs {

class PlayManager;

// The object of a coin or prop placement, named `name`; nullptr for any other kind.
GameObject* BuildTrackProp(Scene& scene, const TrackObjectPlacement& placement, const std::string& name);

// A ring of clouds `radiusM` around the track's centre (inside the quality levels' draw
// distance) whose texture scrolls at `speed` widths a second.
void BuildSkyBand(Scene& scene, Vec3 center, float radiusM, float speed);

// RunCoins and Nitrous on the manager's object, and the nitro button and count on the HUD
// (call after the HUD's canvas exists).
void BuildRunExtras(Scene& scene, PlayManager& manager);

}  // namespace cs

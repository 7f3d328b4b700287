#pragma once
// The horizon of a track, as Environment::backdrop draws it: layers of hills, mountains,
// dunes or a town's skyline all round, and low-poly clouds in the sky. Vertices are
// directions from the eye with their final colour: each facet shaded by the track's sun
// (slopes facing it lit, those toward it in its glare darker), and every layer fading into
// the haze toward its foot and the more the farther back it stands.
#include <memory>

#include "core/vec.h"
#include "engine/render.h"
#include "track/scenery_definition.h"

namespace cs {

// The unit vector toward the sun of a sky (elevation above the horizon, azimuth clockwise
// from +Z).
Vec3 SunDirection(const SkyLook& sky);

std::shared_ptr<Mesh> BuildBackdrop(const SceneryDefinition& scenery);

}  // namespace cs

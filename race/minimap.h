#pragma once
// Minimap: a small map of the track in a HUD corner, its road drawn as dots along the centre
// line and the player's car as a brighter dot moving over it. The profile's "Minimap" (int,
// fallback 1) shows or hides it: a setting kept over a restart.
#include "core/fields.h"
#include "core/vec.h"
#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class Panel;

class PlayManager;

// How world metres on the ground (x, z) map onto the map's square, in reference pixels from
// its centre, y down the screen: north (+z) is up.
struct MinimapFrame {
    Vec2 centerM;          // the middle of the track's extent
    float pixelsPerM = 1;  // one scale for both axes, so corners keep their shape

    // The frame that fits points spanning min..max into a square `sizePx` wide, with a margin.
    static MinimapFrame Fit(Vec2 minM, Vec2 maxM, float sizePx);
    Vec2 Place(Vec3 world) const;
};

class Minimap : public Component {
    CS_COMPONENT(Minimap)
public:
    Ref<PlayManager> man;  // its player's car is shown
    Ref<Panel> car_dot;    // the car's dot, moved every frame
    CS_FIELDS(man, car_dot)
    MinimapFrame frame;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace cs

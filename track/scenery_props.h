#pragma once
// The scenery's props, made in code: low-poly meshes with flat-shaded faces (drawn with the
// faceted material, which lights each face by its own slope: the look of the cars) and their
// colours in the vertices, so props of every kind and colour merge into one mesh with one
// material and draw together. Faces share the corners they have in common in one colour.
//
// A prop stands on the ground at its position with its front (local +Z) toward `facing`;
// local X is to its right. Sizes are metres.
#include <cstdint>
#include <vector>

#include "core/vec.h"
#include "engine/render.h"
#include "track/scenery_definition.h"

namespace cs {

class SceneryRandom;

struct PropPlacement {
    PropKind kind = PropKind::Tree;
    Vec3 position;         // where it stands on the ground
    Vec3 facing{0, 0, 1};  // flat unit direction its front looks toward
    float scale = 1;       // of the kind's own size (unsized kinds)
    Vec3 size;             // width, height, depth of the kinds with a size (PickPropSize)
    uint32_t variant = 0;  // picks colours and details
};

// What a track gives all its props: snow on what can carry it, the colour of leaves and of
// building walls (picked by variant).
struct PropStyle {
    bool snowy = false;
    bool sandy = false;  // rocks of sandstone rather than granite
    Color foliage = Color::Rgb(82, 142, 58);
    std::vector<Color> facades{Color::Rgb(214, 200, 176)};
};

// Appends one prop's faces to `mesh` (world space, vertex colours).
void AppendProp(Mesh& mesh, const PropPlacement& prop, const PropStyle& style);

// A size for the kinds that have one (dunes, massifs, buildings, warehouses, stands, container
// stacks), picked at random within the kind's range; zero for the others.
Vec3 PickPropSize(PropKind kind, SceneryRandom& random);

// Half the prop's extent across (x) and along its facing (z) on the ground, m: what must stay
// clear of the road and of other props.
Vec2 PropHalfExtent(const PropPlacement& prop);

// Props small enough to leave out of the picture well before the draw distance ends.
bool IsSmallProp(PropKind kind);

}  // namespace cs

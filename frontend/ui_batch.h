#pragma once
// UiBatch: the UI of a frame as one list of triangles, in drawing order. A shape is either a
// rounded box (signed distance in the shader) or a mask from the glyph atlas (glyphs and
// sprites); the list is cut into runs of one kind, each drawn by the program for its kind,
// so a box never pays for a texture lookup (on a CPU renderer the lookup is most of the cost
// of a full-screen scrim).
#include <cstdint>
#include <vector>

#include "engine/ui_layout.h"
#include "frontend/glyph_atlas.h"
#include "frontend/text_layout.h"

namespace cs {

struct UiVertex {
    float x, y;          // pixels, y down
    float u, v;          // atlas
    uint8_t r, g, b, a;  // straight alpha
    float boxX, boxY;    // position relative to the box centre, pixels
    float halfW, halfH;  // box half size, pixels
    float radius, soft;  // corner radius and edge softness, pixels
};

// Consecutive triangles of one kind.
struct UiRun {
    uint32_t firstIndex = 0, indexCount = 0;
    bool mask = false;     // atlas mask, else a box
    unsigned picture = 0;  // a colour picture's texture (a car's portrait), drawn in a rounded box
};

class UiBatch {
public:
    explicit UiBatch(GlyphAtlas& atlas) : atlas_(atlas) {}

    void Clear();
    // A filled box; soft > 1 blurs the edge (drop shadows).
    void Box(const ScreenRect& r, Color color, float radius, float soft = 1);
    // A box over its drop shadow, drawn as Box(shadow...) then Box(box...) would draw them,
    // but where both cover fully the two layers are one box of their blended colour: a CPU
    // renderer blends every pixel of a layer, and a panel's shadow is mostly under the panel.
    struct Shadow {
        ScreenRect rect;
        float alpha, radius, soft;
    };
    void ShadowedBox(const ScreenRect& r, Color color, float radius, const Shadow& shadow);
    // A sprite or glyph mask over the quad, rotated about the rect's centre.
    void Mask(const ScreenRect& r, const AtlasEntry& entry, Color color, float rotationDeg = 0);
    // A colour picture (a texture of its own, rows bottom-up as rendered) in a rounded box.
    void Picture(const ScreenRect& r, unsigned texture, Color color, float radius);
    // Laid-out text; `shadow` adds a soft offset copy under light text for readability.
    void Text(const TextBlock& block, Color color, float shadowOffset = 0);
    // What is added from now on is drawn at this opacity and this many pixels lower (a
    // panel on its way in); 1 and 0 draw as given.
    void SetFade(float opacity, float drop);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiRun>& runs() const { return runs_; }
    GlyphAtlas& atlas() { return atlas_; }

private:
    void Quad(const UiVertex (&corners)[4], bool mask, unsigned picture = 0);
    // The rect exactly, no soft edge grown around it: covered in full.
    void Fill(const ScreenRect& r, Color color);
    // Box's quad without the part inside `hole` (up to four strips around it).
    void BoxAround(const ScreenRect& r, Color color, float radius, float soft, const ScreenRect& hole);
    GlyphAtlas& atlas_;
    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiRun> runs_;
    float opacity_ = 1, drop_ = 0;
};

}  // namespace cs

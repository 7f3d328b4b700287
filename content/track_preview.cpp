/*
 * Paints a top-down RGBA picture of a track from its sampled centre line, without building any
 * meshes. DrawTrackPreview sizes the caller's buffer through Canvas, fills the background, then
 * lays down road, gate bars, finish bar and spawn dot in that order. One View, fitted to the
 * sampled bounds, turns world x and z into pixels for all of them. Everything above the background
 * is made of soft discs blended into the same buffer, so later shapes cover earlier ones.
 */
#include "content/track_preview.h"

#include <algorithm>
#include <cmath>

#include "content/track_geometry.h"

namespace cs {

namespace {

struct Rgb {
    float r, g, b;
};

Rgb Background(GroundTheme theme) {
    switch (theme) {
        case GroundTheme::Grass: return {0.29f, 0.53f, 0.25f};
        case GroundTheme::Sand: return {0.82f, 0.70f, 0.46f};
        case GroundTheme::Snow: return {0.88f, 0.91f, 0.95f};
        case GroundTheme::AsphaltLot: return {0.42f, 0.43f, 0.45f};
    }
    // Reached only by a theme value that has no case above.
    return {0.3f, 0.5f, 0.3f};
}

class Canvas {
public:
    Canvas(int w, int h, std::vector<uint8_t>& rgba) : w_(w), h_(h), rgba_(rgba) {
        // Replaces whatever the caller's vector held. The 255 also makes alpha opaque, which Blend
        // relies on since it writes only the three colour bytes.
        rgba_.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    }

    void Fill(Rgb c) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                // A faint diagonal texture so the ground does not read as a flat swatch.
                const float shade = ((x + y) / 6) % 2 ? 1.0f : 0.96f;
                Blend(x, y, {c.r * shade, c.g * shade, c.b * shade}, 1);
            }
    }

    // A soft-edged disc of radius r pixels.
    void Disc(float cx, float cy, float r, Rgb c) {
        // Clipping here keeps Blend inside the buffer; a disc wholly off the picture gives an
        // empty range. The extra pixel leaves room for the soft edge.
        const int x0 = std::max(0, static_cast<int>(cx - r - 1)), x1 = std::min(w_ - 1, static_cast<int>(cx + r + 1));
        const int y0 = std::max(0, static_cast<int>(cy - r - 1)), y1 = std::min(h_ - 1, static_cast<int>(cy + r + 1));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                // Coverage falls from 1 to 0 over one pixel: with r = 3, a pixel centre 2.5 away
                // is solid, 3 away is half blended and 3.5 away is untouched.
                const float a = Clamp01(r + 0.5f - d);
                if (a > 0) Blend(x, y, c, a);
            }
    }

private:
    // Does no bounds check, so x and y must already lie inside the picture.
    void Blend(int x, int y, Rgb c, float a) {
        uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4];
        auto mix = [a](uint8_t old, float v) {
            return static_cast<uint8_t>(std::lround(Clamp01(LerpF(old / 255.0f, v, a)) * 255));
        };
        p[0] = mix(p[0], c.r);
        p[1] = mix(p[1], c.g);
        p[2] = mix(p[2], c.b);
    }

    int w_, h_;
    std::vector<uint8_t>& rgba_;
};

// World XZ to picture pixels, fitting the road's bounds with a margin and even scale.
struct View {
    float scale = 1, ox = 0, oz = 0;
    int w = 1, h = 1;
    View(const TrackGeometry& g, int width, int height) : w(width), h(height) {
        // The 1 m floor avoids dividing by zero when the bounds have no extent on an axis.
        const float sx = std::max(g.boundsMax.x - g.boundsMin.x, 1.0f);
        const float sz = std::max(g.boundsMax.z - g.boundsMin.z, 1.0f);
        // The tighter axis decides: 200 x 100 m in 400 x 400 px gives 0.88 * 2 = 1.76 px per
        // metre, leaving 24 px free at the left and right.
        scale = 0.88f * std::min(static_cast<float>(width) / sx, static_cast<float>(height) / sz);
        ox = (g.boundsMin.x + g.boundsMax.x) * 0.5f;
        oz = (g.boundsMin.z + g.boundsMax.z) * 0.5f;
    }
    float X(Vec3 p) const { return static_cast<float>(w) * 0.5f + (p.x - ox) * scale; }
    // Pixel rows grow downwards, so z is subtracted to put larger z nearer the top.
    float Y(Vec3 p) const { return static_cast<float>(h) * 0.5f - (p.z - oz) * scale; }
};

void DrawRoad(Canvas& c, const TrackGeometry& g, const View& v) {
    // Layers of 3 m of height, lowest first, so a bridge is drawn over the stretch it
    // crosses; within a layer all borders go down before the asphalt so the band is smooth.
    constexpr float kLayerM = 3.0f;
    int layers = 1;
    for (const auto& s : g.samples)
        layers = std::max(layers, 1 + static_cast<int>((s.position.y - g.boundsMin.y) / kLayerM));
    for (int layer = 0; layer < layers; ++layer) {
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& s : g.samples) {
                // Must divide heights just as the layer count above does, or samples would be
                // skipped: 7 m above the minimum is layer 2, which needs three layers.
                if (static_cast<int>((s.position.y - g.boundsMin.y) / kLayerM) != layer) continue;
                const float r = std::max(1.5f, (s.widthM * 0.5f + g.kerbWidthM) * v.scale);
                if (pass == 0) c.Disc(v.X(s.position), v.Y(s.position), r + 1.5f, {0.93f, 0.93f, 0.93f});
                else c.Disc(v.X(s.position), v.Y(s.position), r, {0.22f, 0.23f, 0.25f});
            }
        }
    }
}

// A short bar across the road at a distance, drawn as a row of discs.
void Bar(Canvas& c, const TrackGeometry& g, const View& v, float distanceM, Rgb a, Rgb b, float thick) {
    const TrackSample s = g.FrameAt(distanceM);
    const float half = s.widthM * 0.5f + g.kerbWidthM;
    // As many discs of diameter 2 * thick as fit across road and kerbs, but at least two so both
    // colours appear.
    const int cells = std::max(2, static_cast<int>(2 * half * v.scale / (2 * thick)));
    for (int k = 0; k < cells; ++k) {
        const float lat = -half + 2 * half * (static_cast<float>(k) + 0.5f) / static_cast<float>(cells);
        for (int row = 0; row < 2; ++row) {
            // The two rows sit `thick` pixels either side of the line; dividing by the scale turns
            // that into metres.
            const Vec3 p = s.position + s.right * lat + s.forward * ((static_cast<float>(row) - 0.5f) * 2 * thick / v.scale);
            // Alternates like a chequerboard; passing the same colour twice gives a plain bar.
            c.Disc(v.X(p), v.Y(p), thick, ((k + row) % 2) ? a : b);
        }
    }
}

}  // namespace

void DrawTrackPreview(const TrackDefinition& track, int width, int height, std::vector<uint8_t>& rgba) {
    // Done before Canvas multiplies the sizes as size_t, where a negative one would become huge.
    width = std::max(width, 1);
    height = std::max(height, 1);
    Canvas canvas(width, height, rgba);
    canvas.Fill(Background(track.ground));
    const TrackGeometry g = SampleTrackLine(track);
    // Without samples the picture stays plain background.
    if (g.samples.empty()) return;
    const View view(g, width, height);
    DrawRoad(canvas, g, view);
    const float thick = std::max(1.0f, 0.006f * static_cast<float>(std::min(width, height)));  // px
    for (float d : track.gatesM) Bar(canvas, g, view, d, {1.0f, 0.82f, 0.1f}, {1.0f, 0.82f, 0.1f}, thick * 0.6f);
    Bar(canvas, g, view, track.finishM, {0.05f, 0.05f, 0.05f}, {1, 1, 1}, thick);
    const Vec3 spawn = g.FrameAt(track.spawnM).position;
    canvas.Disc(view.X(spawn), view.Y(spawn), thick * 1.6f, {0.1f, 0.85f, 0.2f});
}

}  // namespace cs

/*
 * Turns rectangles, sprites, pictures and laid-out text into quads appended to one vertex list and
 * one index list, in call order. Whatever is drawn goes through Quad, which applies the current
 * fade and extends the last run or opens a new one. Rounded shapes travel as numbers in the
 * vertices: the corner's offset from the box centre, the half size, the radius and the softness.
 */
#include "frontend/ui_batch.h"

#include <algorithm>
#include <cmath>

namespace cs {

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); }
constexpr float kNoBox = 1e5f;  // a box that covers any glyph: the mask alone decides
}  // namespace

// The fade returns to neutral too, so one left set cannot leak into the next frame.
void UiBatch::Clear() {
    opacity_ = 1;
    drop_ = 0;
    vertices_.clear();
    indices_.clear();
    runs_.clear();
}

void UiBatch::SetFade(float opacity, float drop) {
    opacity_ = Clamp01(opacity);
    drop_ = drop;
}

void UiBatch::Quad(const UiVertex (&c)[4], bool mask, unsigned picture) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    // A change of kind or of picture texture opens a run at the end of the index list. Two boxes
    // and then a glyph give one run at 0 with 12 indices and one at 12 with 6.
    if (runs_.empty() || runs_.back().mask != mask || runs_.back().picture != picture)
        runs_.push_back({static_cast<uint32_t>(indices_.size()), 0, mask, picture});
    vertices_.insert(vertices_.end(), std::begin(c), std::end(c));
    // Edits the copies just appended. The offsets from the box centre stay as they are, so the
    // rounded shape moves along with its quad.
    if (opacity_ < 1 || drop_ != 0)
        for (auto v = vertices_.end() - 4; v != vertices_.end(); ++v) {
            v->y += drop_;
            v->a = static_cast<uint8_t>(std::lround(static_cast<float>(v->a) * opacity_));
        }
    // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must come in
    // order round the quad.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    runs_.back().indexCount += 6;
}

void UiBatch::Box(const ScreenRect& r, Color color, float radius, float soft) {
    if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
    const AtlasEntry& white = atlas_.White();
    const float grow = soft;  // room for the soft edge outside the box
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    // At most half the shorter side, beyond which the corner arcs would overlap.
    radius = std::min({radius, hw, hh});
    const uint8_t cr = Byte(color.r), cg = Byte(color.g), cb = Byte(color.b), ca = Byte(color.a);
    UiVertex q[4];
    const float xs[4] = {-1, 1, 1, -1}, ys[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        // The quad grows but the half size stored with it does not. For x 20, width 100 and soft
        // 10, the quad runs from 10 to 130 and lx from -60 to 60, while hw stays 50.
        const float lx = xs[i] * (hw + grow), ly = ys[i] * (hh + grow);
        q[i] = {r.x + hw + lx, r.y + hh + ly, white.u0, white.v0, cr, cg, cb, ca, lx, ly, hw, hh, radius, soft};
    }
    Quad(q, false);
}

void UiBatch::BoxAround(const ScreenRect& r, Color color, float radius, float soft, const ScreenRect& hole) {
    if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
    const float hw = r.w * 0.5f, hh = r.h * 0.5f, cx = r.x + hw, cy = r.y + hh;
    radius = std::min({radius, hw, hh});
    const float x0 = r.x - soft, x1 = r.x + r.w + soft, y0 = r.y - soft, y1 = r.y + r.h + soft;
    // Clamped to the grown box, and the far edges to the near ones, so no strip leaves the box. A
    // hole wholly to one side collapses and the strips cover everything.
    const float hx0 = std::clamp(hole.x, x0, x1), hx1 = std::clamp(hole.x + hole.w, hx0, x1);
    const float hy0 = std::clamp(hole.y, y0, y1), hy1 = std::clamp(hole.y + hole.h, hy0, y1);
    const AtlasEntry& white = atlas_.White();
    const uint8_t cr = Byte(color.r), cg = Byte(color.g), cb = Byte(color.b), ca = Byte(color.a);
    // Each strip's corners carry the box's own attributes there: they are linear in position.
    auto strip = [&](float ax, float ay, float bx, float by) {
        if (bx <= ax || by <= ay) return;
        const float xs[4] = {ax, bx, bx, ax}, ys[4] = {ay, ay, by, by};
        UiVertex q[4];
        for (int i = 0; i < 4; ++i)
            q[i] = {xs[i], ys[i], white.u0, white.v0, cr, cg, cb, ca, xs[i] - cx, ys[i] - cy, hw, hh, radius, soft};
        Quad(q, false);
    };
    // The top and bottom strips take the full width, the side strips only the hole's height:
    // overlapping strips would blend a translucent colour twice.
    strip(x0, y0, x1, hy0);
    strip(x0, hy1, x1, y1);
    strip(x0, hy0, hx0, hy1);
    strip(hx1, hy0, x1, hy1);
}

void UiBatch::Fill(const ScreenRect& r, Color color) {
    const AtlasEntry& white = atlas_.White();
    const uint8_t cr = Byte(color.r), cg = Byte(color.g), cb = Byte(color.b), ca = Byte(color.a);
    const float xs[4] = {r.x, r.x + r.w, r.x + r.w, r.x}, ys[4] = {r.y, r.y, r.y + r.h, r.y + r.h};
    UiVertex q[4];
    for (int i = 0; i < 4; ++i) q[i] = {xs[i], ys[i], white.u0, white.v0, cr, cg, cb, ca, 0, 0, kNoBox, kNoBox, 0, 1};
    Quad(q, false);
}

void UiBatch::ShadowedBox(const ScreenRect& r, Color color, float radius, const Shadow& shadow) {
    const float shadowAlpha = Clamp01(shadow.alpha);
    // Full coverage: past the rounded corners and half the soft edge, with a pixel to spare.
    auto inner = [](const ScreenRect& b, float cornerRadius, float soft) {
        // Radius 12 with soft 1 gives a margin of 13. A small box can come out with a negative
        // size, which the test on the overlap below catches.
        const float m = std::max(std::min({cornerRadius, b.w * 0.5f, b.h * 0.5f}), soft * 0.5f) + 1;
        return ScreenRect{b.x + m, b.y + m, b.w - 2 * m, b.h - 2 * m};
    };
    const ScreenRect a = inner(r, radius, 1), b = inner(shadow.rect, shadow.radius, std::max(shadow.soft, 1.0f));
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const ScreenRect both{x0, y0, std::min(a.x + a.w, b.x + b.w) - x0, std::min(a.y + a.h, b.y + b.h) - y0};
    // A fading panel (SetFade) keeps the two plain layers: the fade scales each one's alpha.
    if (opacity_ < 1 || both.w <= 0 || both.h <= 0 || shadowAlpha <= 0 || color.a <= 0) {
        Box(shadow.rect, {0, 0, 0, shadowAlpha}, shadow.radius, shadow.soft);
        Box(r, color, radius);
        return;
    }
    // Both rings leave out the same rectangle, which Fill then covers once. The shadow goes first,
    // as the box must blend over it.
    BoxAround(shadow.rect, {0, 0, 0, shadowAlpha}, shadow.radius, shadow.soft, both);
    BoxAround(r, color, radius, 1, both);
    // Black at alpha s under colour c at alpha a: c at alpha 1 - (1 - a)(1 - s), the same
    // premultiplied colour over what is behind.
    const float alpha = 1 - (1 - Clamp01(color.a)) * (1 - shadowAlpha), keep = Clamp01(color.a) / alpha;
    // With a 0.9 and s 0.2, alpha is 0.92 and keep 0.978, so colour times alpha is still 0.9 of
    // the original. The early return rules out a zero alpha in the division.
    Fill(both, {color.r * keep, color.g * keep, color.b * keep, alpha});
}

void UiBatch::Picture(const ScreenRect& r, unsigned texture, Color color, float radius) {
    if (r.w <= 0 || r.h <= 0 || color.a <= 0 || texture == 0) return;
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    radius = std::min({radius, hw, hh});
    const uint8_t cr = Byte(color.r), cg = Byte(color.g), cb = Byte(color.b), ca = Byte(color.a);
    const float xs[4] = {-1, 1, 1, -1}, ys[4] = {-1, -1, 1, 1};
    UiVertex q[4];
    for (int i = 0; i < 4; ++i) {
        // ys is -1 at the top, giving v 1 there and 0 at the bottom, because the picture's first
        // row is its lowest.
        const float lx = xs[i] * hw, ly = ys[i] * hh;
        q[i] = {r.x + hw + lx,
                r.y + hh + ly,
                xs[i] * 0.5f + 0.5f,
                0.5f - ys[i] * 0.5f,
                cr,
                cg,
                cb,
                ca,
                lx,
                ly,
                hw,
                hh,
                radius,
                1};
    }
    Quad(q, false, texture);
}

void UiBatch::Mask(const ScreenRect& r, const AtlasEntry& e, Color color, float rotationDeg) {
    if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
    // With y down, a positive angle turns clockwise on screen: at 90 degrees the top-left corner
    // lands at the top right.
    const float c = std::cos(rotationDeg * kDegToRad), s = std::sin(rotationDeg * kDegToRad);
    const Vec2 mid = r.center();
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    const float xs[4] = {-hw, hw, hw, -hw}, ys[4] = {-hh, -hh, hh, hh};
    const float us[4] = {e.u0, e.u1, e.u1, e.u0}, vs[4] = {e.v0, e.v0, e.v1, e.v1};
    const uint8_t cr = Byte(color.r), cg = Byte(color.g), cb = Byte(color.b), ca = Byte(color.a);
    UiVertex q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = {mid.x + xs[i] * c - ys[i] * s,
                mid.y + xs[i] * s + ys[i] * c,
                us[i],
                vs[i],
                cr,
                cg,
                cb,
                ca,
                0,
                0,
                kNoBox,
                kNoBox,
                0,
                1};
    Quad(q, true);
}

void UiBatch::Text(const TextBlock& block, Color color, float shadowOffset) {
    if (color.a <= 0) return;
    auto emit = [&](Color col, float dx, float dy) {
        const uint8_t cr = Byte(col.r), cg = Byte(col.g), cb = Byte(col.b), ca = Byte(col.a);
        for (const GlyphQuad& g : block.quads) {
            const UiVertex q[4] = {
                {g.x0 + dx, g.y0 + dy, g.u0, g.v0, cr, cg, cb, ca, 0, 0, kNoBox, kNoBox, 0, 1},
                {g.x1 + dx, g.y0 + dy, g.u1, g.v0, cr, cg, cb, ca, 0, 0, kNoBox, kNoBox, 0, 1},
                {g.x1 + dx, g.y1 + dy, g.u1, g.v1, cr, cg, cb, ca, 0, 0, kNoBox, kNoBox, 0, 1},
                {g.x0 + dx, g.y1 + dy, g.u0, g.v1, cr, cg, cb, ca, 0, 0, kNoBox, kNoBox, 0, 1},
            };
            Quad(q, true);
        }
    };
    // All shadows go down before any glyph of the text, so none darkens a neighbouring letter.
    // Their alpha follows the text's, so both fade together.
    if (shadowOffset > 0) emit({0, 0, 0, color.a * 0.45f}, shadowOffset, shadowOffset);
    emit(color, 0, 0);
}

}  // namespace cs

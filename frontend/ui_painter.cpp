/*
 * Walks the laid-out widgets in order and turns them into boxes, sprites, pictures and text in the
 * shared batch. Paint picks a painter by widget type; those for panels, images and buttons take
 * the state of the Button on the same object through LookOf and apply it with Tinted and Shrunk.
 * The batch's fade outlasts a call, so Paint resets it at the end. World texts take a separate
 * path, projected from the scenes to pixels.
 */
#include "frontend/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "core/math.h"
#include "engine/game_object.h"
#include "frontend/car_portraits.h"

namespace cs {

namespace {

const Color kAccent = Color::Rgb(255, 176, 32);
const Color kTrack = Color::Rgb(60, 66, 80, 0.9f);
const Color kKnob = Color::Rgb(245, 245, 248);
const Color kButton = Color::Rgb(40, 46, 60, 0.92f);
// Behind a modal card that leaves the screen around it: what it holds up stands back.
const Color kDim = Color::Rgb(6, 8, 14, 0.6f);

bool CoversTheScreen(const ScreenRect& r, Vec2 screen) {
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= screen.x && r.y + r.h >= screen.y;
}

float Luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

}  // namespace

// Being disabled outranks pressed, and pressed outranks hovered. No button gives the neutral look,
// which Tinted and Shrunk pass through unchanged, so the painters need no case of their own.
ButtonLook LookOf(const Button* b) {
    ButtonLook look;
    if (!b) return look;
    if (!b->interactable) look.alpha = 0.5f;
    else if (b->pressed) look = {0.78f, 0.95f, 1};
    else if (b->hovered) look = {1.12f, 1, 1};
    return look;
}

Color Tinted(Color c, const ButtonLook& look) {
    // Above 1 a channel moves towards white, so even black lightens: 0.5 at 1.12 becomes 0.56.
    // Below 1 it is scaled: 0.5 at 0.78 becomes 0.39.
    auto channel = [&](float v) { return look.tint >= 1 ? v + (1 - v) * (look.tint - 1) : v * look.tint; };
    return {channel(c.r), channel(c.g), channel(c.b), c.a * look.alpha};
}

ScreenRect Shrunk(const ScreenRect& r, float f) {
    const float w = r.w * f, h = r.h * f;
    return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

void UiPainter::Paint(const UiTree& tree, const PanelTweens* tweens) {
    const float scale = tree.scale();
    const GameObject* modal = tree.modal();
    const bool tweening = tweens && tweens->moving();
    for (const UiItem& item : tree.items()) {
        Widget* w = item.widget;
        // The topmost modal panel dims the screen under it, unless it is a dim itself.
        if (modal && &w->gameObject() == modal) {
            if (!CoversTheScreen(item.rect, tree.screenSize())) {
                // An earlier widget may have left its own fade in the batch, and the dim must
                // cover at full strength.
                batch_.SetFade(1, 0);
                batch_.Box({0, 0, tree.screenSize().x, tree.screenSize().y}, kDim, 0);
            }
            // Cleared so that a second widget on the same object does not dim the screen again.
            modal = nullptr;
        }
        if (tweening) {
            // While panels move, each widget sets its own fade, so none inherits that of the one
            // before.
            const PanelTweens::Look look = tweens->LookOf(*w);
            batch_.SetFade(look.opacity, look.drop);
        }
        if (auto* p = dynamic_cast<Panel*>(w)) PaintPanel(*p, item.rect, scale);
        else if (auto* i = dynamic_cast<Image*>(w)) PaintImage(*i, item);
        else if (auto* t = dynamic_cast<Text*>(w)) PaintText(*t, item, scale);
        else if (auto* b = dynamic_cast<Button*>(w)) PaintButton(*b, item.rect, scale);
        else if (auto* g = dynamic_cast<Toggle*>(w)) PaintToggle(*g, item.rect, scale);
        else if (auto* s = dynamic_cast<Slider*>(w)) PaintSlider(*s, item.rect, scale);
    }
    batch_.SetFade(1, 0);
}

void UiPainter::PaintPanel(const Panel& p, const ScreenRect& r, float scale) {
    const ButtonLook look = LookOf(p.gameObject().Get<Button>());
    const ScreenRect box = Shrunk(r, look.shrink);
    const Color c = Tinted(p.color, look);
    const float radius = p.cornerRadius * scale;
    // The test uses the tinted alpha: a panel at 0.5 whose button is disabled falls to 0.25 and
    // loses its shadow.
    if (c.a > 0.3f) {
        const ScreenRect shadow{box.x, box.y + 3 * scale, box.w, box.h};
        batch_.ShadowedBox(box, c, radius, {shadow, 0.22f * c.a, radius + 2 * scale, 10 * scale});
        return;
    }
    batch_.Box(box, c, radius);
}

void UiPainter::PaintImage(const Image& image, const UiItem& item) {
    const ButtonLook look = LookOf(image.gameObject().Get<Button>());
    const ScreenRect box = Shrunk(item.rect, look.shrink);
    const Color c = Tinted(image.color, look);
    if (!image.sprite.empty()) {
        // A rendered picture shows in its own colours; without one, its drawn stand-in.
        std::string name = image.sprite;
        if (name.rfind(CarPortraits::kPrefix, 0) == 0) {
            // An empty pictures_ must not be called, as std::function would throw; it counts as no
            // picture, like a result of 0.
            if (const unsigned picture = pictures_ ? pictures_(name) : 0) {
                // White keeps the picture's own colours, so a button's tint does not show here,
                // only its shrink and alpha.
                batch_.Picture(box, picture, {1, 1, 1, c.a}, std::min(box.w, box.h) * 0.08f);
                return;
            }
            name = "car";
        }
        if (const AtlasEntry* sprite = batch_.atlas().Sprite(name)) {
            batch_.Mask(box, *sprite, c, item.rotationDeg);
            return;
        }
    }
    // Reached with no sprite, or one the atlas lacks. The fill runs from the left: 0.25 of 200
    // pixels is 50, and 0 draws nothing, since Box skips an empty width.
    ScreenRect filled = box;
    filled.w *= Clamp01(image.fillAmount);
    batch_.Box(filled, c, 0);
}

void UiPainter::PaintText(const Text& text, const UiItem& item, float scale) {
    if (text.text.empty()) return;
    const TextBlock block =
        LayoutText(batch_.atlas(), text.text, text.font, item.fontPx, item.rect, text.alignment, text.wrap);
    const float shadow = Luminance(text.color) > 0.5f ? std::max(1.0f, 1.5f * scale) : 0;
    batch_.Text(block, text.color, shadow);
}

void UiPainter::PaintButton(const Button& b, const ScreenRect& r, float scale) {
    // A button with its own Image or Panel is drawn by them, tinted by its state.
    if (b.gameObject().Get<Image>() || b.gameObject().Get<Panel>()) return;
    const ButtonLook look = LookOf(&b);
    const ScreenRect box = Shrunk(r, look.shrink);
    batch_.ShadowedBox(box, Tinted(kButton, look), 10 * scale,
                       {{box.x, box.y + 3 * scale, box.w, box.h}, 0.25f, 10 * scale, 8 * scale});
}

void UiPainter::PaintToggle(const Toggle& t, const ScreenRect& r, float scale) {
    const float h = std::min(r.h, 36 * scale);
    const float w = h * 1.8f;
    const ScreenRect track{r.x, r.y + (r.h - h) * 0.5f, w, h};
    const float alpha = t.interactable ? 1.0f : 0.5f;
    Color trackColor = t.isOn ? kAccent : kTrack;
    trackColor.a *= alpha;
    batch_.Box(track, trackColor, h * 0.5f);
    // Leaves three scaled pixels of margin on each side. At scale 1 in a tall row h is 36, w 64.8
    // and the knob 30, which starts 3 from the left when off and 31.8 when on.
    const float knob = h - 6 * scale;
    const float knobX = t.isOn ? track.x + track.w - knob - 3 * scale : track.x + 3 * scale;
    batch_.Box({knobX, track.y + 3 * scale, knob, knob}, {kKnob.r, kKnob.g, kKnob.b, alpha}, knob * 0.5f);
}

void UiPainter::PaintSlider(const Slider& s, const ScreenRect& r, float scale) {
    const float th = std::max(4.0f, 8 * scale);
    const ScreenRect track{r.x, r.y + (r.h - th) * 0.5f, r.w, th};
    batch_.Box(track, kTrack, th * 0.5f);
    const float v = Clamp01(s.normalizedValue());
    batch_.Box({track.x, track.y, track.w * v, th}, kAccent, th * 0.5f);
    const float knob = std::min(r.h, 28 * scale);
    // Centred on the end of the fill, so at 0 and 1 half the knob hangs past the track. With 200
    // pixels, v 0.25 and a knob of 28 it spans 36 to 64.
    const ScreenRect k{track.x + track.w * v - knob * 0.5f, r.y + (r.h - knob) * 0.5f, knob, knob};
    batch_.Box({k.x, k.y + 2 * scale, k.w, k.h}, {0, 0, 0, 0.3f}, knob * 0.5f, 6 * scale);
    batch_.Box(k, s.interactable ? kKnob : Color{0.6f, 0.6f, 0.6f, 1}, knob * 0.5f);
}

void UiPainter::PaintWorldTexts(const std::vector<Scene*>& scenes, const Mat4& viewProj, Vec2 screen) {
    for (Scene* scene : scenes) {
        if (!scene) continue;
        for (Text3D* t : scene->FindObjectsOfType<Text3D>()) {
            if (!t->enabled() || t->text.empty()) continue;
            const Vec3 p = t->transform().position();
            const Vec3 up = p + t->transform().up() * t->characterSize;
            // Project the anchor and a point one line above it: their distance on screen
            // gives the font size at this depth.
            const float clipW = viewProj(3, 0) * p.x + viewProj(3, 1) * p.y + viewProj(3, 2) * p.z + viewProj(3, 3);
            if (clipW <= 0.05f) continue;
            const Vec3 a = viewProj.TransformPoint(p), b = viewProj.TransformPoint(up);
            // The screen spans -1 to 1; the margin keeps a label whose anchor is just outside but
            // whose letters reach in.
            if (std::abs(a.x) > 1.5f || std::abs(a.y) > 1.5f) continue;
            const Vec2 sa{(a.x * 0.5f + 0.5f) * screen.x, (0.5f - a.y * 0.5f) * screen.y};
            const Vec2 sb{(b.x * 0.5f + 0.5f) * screen.x, (0.5f - b.y * 0.5f) * screen.y};
            const float px = (sb - sa).length();
            if (px < 4) continue;
            const ScreenRect box{sa.x, sa.y, 0, 0};
            const TextBlock block =
                LayoutText(batch_.atlas(), t->text, t->font, px, box, TextAlign::MiddleCenter, false);
            batch_.Text(block, t->color, std::max(1.0f, px * 0.06f));
        }
    }
}

}  // namespace cs

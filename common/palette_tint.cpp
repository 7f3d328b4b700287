/*
 * Compares the display's palette index with the last one applied each frame and repaints only on a
 * change, touching whichever visual components the object has.
 */
#include "common/palette_tint.h"

#include "core/display_options.h"
#include "engine/game_object.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace cs {

namespace {

void Recolor(Color& target, Color rgb) { target = {rgb.r, rgb.g, rgb.b, target.a}; }

}  // namespace

void PaletteTint::Update() {
    const int palette = display().palette;
    // applied_ starts at -1, so palette 0 also counts as a change on the first run.
    if (palette != applied_) Apply(palette);
}

void PaletteTint::Apply(int palette) {
    applied_ = palette;
    const Color rgb = RoleColor(role, palette);
    GameObject& o = gameObject();
    if (auto* mesh = o.Get<MeshRenderer>(); mesh && mesh->material) Recolor(mesh->material->color, rgb);
    if (auto* image = o.Get<Image>()) Recolor(image->color, rgb);
    if (auto* panel = o.Get<Panel>()) Recolor(panel->color, rgb);
    if (auto* text = o.Get<Text>()) Recolor(text->color, rgb);
}

}  // namespace cs

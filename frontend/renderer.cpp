/*
 * Draws the window's frame in two layers: the scenes are rendered offscreen and resolved onto the
 * window, then world texts and panels are gathered into one batch and drawn on top. The scene goes
 * first because its view matrix places the world texts. A portrait requested while the batch fills
 * borrows the same scene renderer, by then done with the frame's world.
 */
#include "frontend/renderer.h"

#include <chrono>

#include "frontend/ui_painter.h"

namespace cs {

// Render marks its passes through this pointer without a null test, so it is set before any frame.
Renderer::Renderer() : passes_(PassTimer::WantedByEnvironment()), batch_(atlas_) { scene_.SetPassTimer(&passes_); }

bool Renderer::Init(std::string& error) { return scene_.Init(error) && ui_.Init(error); }

std::string Renderer::deviceName() const { return GlRendererName(); }

bool Renderer::WriteCarIcon(const std::string& path, int size, const std::string& car,
                            const std::vector<Scene*>& scenes) {
    return cs::WriteCarIcon(path, size, car, scenes, scene_);
}

void Renderer::DrawFrame(const std::vector<Scene*>& scenes, const UiTree& ui, const QualityLevel& quality, int windowW,
                         int windowH, const TireEffects* effects) {
    passes_.Begin();
    targets_.Configure(windowW, windowH, quality.resolutionScale, quality.msaaSamples);
    targets_.BindScene();
    const FrameView view = scene_.Render(scenes, quality, targets_.sceneWidth(), targets_.sceneHeight(), effects);
    targets_.Resolve();
    passes_.Mark("resolve");

    batch_.Clear();
    UiPainter painter(batch_, [&](const std::string& sprite) { return portraits_.Get(sprite, scenes, scene_); });
    const Vec2 screen{static_cast<float>(windowW), static_cast<float>(windowH)};
    painter.PaintWorldTexts(scenes, view.viewProj, screen);
    // Panels ease in by the wall clock: the window's own time, not the game's (a paused game
    // still opens its menus smoothly).
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // Tweens advance before painting, so the panels use this frame's positions.
    tweens_.Update(ui, now);
    painter.Paint(ui, &tweens_);
    passes_.Mark("ui batch");
    ui_.Draw(batch_, atlas_, windowW, windowH);
    passes_.Mark("ui draw");
}

}  // namespace cs

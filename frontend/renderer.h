#pragma once
// Renderer: one frame on the window: the world at the quality level's resolution and
// anti-aliasing, then world texts and the UI at the window's own resolution.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui_tree.h"
#include "engine/ui_tween.h"
#include "frontend/car_portraits.h"
#include "frontend/glyph_atlas.h"
#include "frontend/pass_timer.h"
#include "frontend/render_targets.h"
#include "frontend/scene_renderer.h"
#include "frontend/ui_batch.h"
#include "frontend/ui_renderer.h"

namespace cs {

class Renderer {
public:
    Renderer();
    bool Init(std::string& error);
    void DrawFrame(const std::vector<Scene*>& scenes, const UiTree& ui, const QualityLevel& quality, int windowW,
                   int windowH, const TireEffects* effects);
    GlyphAtlas& atlas() { return atlas_; }
    int drawCalls() const { return scene_.drawCalls() + 1; }
    long triangles() const { return scene_.triangles(); }
    // Skid mark quads sent to the GPU by the last frame.
    size_t skidQuadsUploaded() const { return scene_.skidQuadsUploaded(); }
    // The GL_RENDERER string of the context ("llvmpipe (LLVM 15.0.6, 256 bits)", ...).
    std::string deviceName() const;
    // The named car's portrait as a square PNG (the page's icons); false without the car.
    bool WriteCarIcon(const std::string& path, int size, const std::string& car, const std::vector<Scene*>& scenes);
    // The machine's limit for the scene's own triangles and pixels (SceneRenderer::SetPlainShading).
    void SetPlainShading(bool on) { scene_.SetPlainShading(on); }
    // The frame's passes, timed when COUNTERSTEER_PASS_TIMES=1; the window marks the present.
    PassTimer& passes() { return passes_; }

private:
    PassTimer passes_;
    GlyphAtlas atlas_;
    UiBatch batch_;
    SceneRenderer scene_;
    UiRenderer ui_;
    RenderTargets targets_;
    PanelTweens tweens_;
    CarPortraits portraits_;
};

}  // namespace cs

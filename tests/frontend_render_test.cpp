// Which pass a mesh draws in and whether it casts a shadow, decided without a GPU: the chase
// camera fades thin props through MeshRenderer::opacity.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/scene_renderer.h"

namespace cs {
namespace {

TEST(SceneRenderer, OpacityBelowOneBlendsTheMeshAndFaintMeshesCastNoShadow) {
    Material solid, glass, sky;
    // The pass alone does not settle the shadow: solid at 0.8 and glass at 1 both blend, yet only
    // solid casts one, while the unlit sky draws opaque and casts none.
    glass.transparent = true;
    sky.unlit = true;
    using Pass = SceneRenderer::Pass;
    struct Case {
        const Material* material;
        // Zero, negative and NaN opacity must all skip the mesh. kShadowOpacity itself still
        // casts, so the limit is inclusive; 0.3 falls below it.
        float opacity;
        Pass pass;
        // Expected when the mesh asks to cast; the loop checks the refusal separately.
        bool shadow;
    } cases[] = {
        {&solid, 1, Pass::Opaque, true},      {&solid, 1.5f, Pass::Opaque, true},  // more than 1 is 1
        {&solid, 0.8f, Pass::Blended, true},  {&solid, SceneRenderer::kShadowOpacity, Pass::Blended, true},
        {&solid, 0.3f, Pass::Blended, false}, {&solid, 0, Pass::Skip, false},
        {&solid, -1, Pass::Skip, false},      {&solid, std::nanf(""), Pass::Skip, false},
        {&glass, 1, Pass::Blended, false},    {&sky, 1, Pass::Opaque, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SceneRenderer::PassFor(*c.material, c.opacity), c.pass) << c.opacity;
        EXPECT_EQ(SceneRenderer::CastsShadow(*c.material, c.opacity, true), c.shadow) << c.opacity;
        EXPECT_FALSE(SceneRenderer::CastsShadow(*c.material, c.opacity, false)) << "a mesh asked not to, never";
    }
}

TEST(SceneRenderer, ShadowStandInsShowOnlyWithoutAShadowMapAndMeshesKeepTheNearerDrawDistance) {
    Material plain, standIn;
    standIn.transparent = true;
    standIn.shadowStandIn = true;
    EXPECT_TRUE(SceneRenderer::Drawn(standIn, false));
    EXPECT_FALSE(SceneRenderer::Drawn(standIn, true));
    EXPECT_TRUE(SceneRenderer::Drawn(plain, true));
    EXPECT_FALSE(SceneRenderer::CastsShadow(standIn, 1, true));

    struct Case {
        // An own distance of zero, below zero or NaN sets no limit, so the level's 240 holds;
        // otherwise the smaller wins, as 90 does.
        float own, level, drawn;
    } cases[] = {{0, 240, 240}, {90, 240, 90}, {400, 240, 240}, {-5, 240, 240}, {std::nanf(""), 240, 240}};
    // NaN equals nothing, so a NaN let through from own would fail here.
    for (const auto& c : cases) EXPECT_EQ(SceneRenderer::DrawDistance(c.own, c.level), c.drawn) << c.own;
}

}  // namespace
}  // namespace cs

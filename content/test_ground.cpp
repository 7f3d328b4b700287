/*
 * Adds one object to the builder's scene, a 200 by 200 plane mesh drawn with a default-constructed
 * material.
 */
#include "content/test_ground.h"

#include "platform/render.h"

namespace cs {

void BuildTestGround(SceneBuilder& builder) {
    Scene& scene = builder.scene();
    GameObject& ground = scene.CreateObject("Ground");
    auto& renderer = ground.Add<MeshRenderer>();
    renderer.mesh = meshes::Plane(200, 200);
    renderer.material = std::make_shared<Material>();
}

}  // namespace cs

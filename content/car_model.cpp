#include "content/car_model.h"

#include "platform/render.h"
#include "platform/scene.h"

namespace cs {

// A plain box body until the procedural models land.
void AttachCarModel(GameObject& car, int /*carIndex*/) {
    GameObject& body = car.scene().CreateObject("Body", car);
    auto& renderer = body.Add<MeshRenderer>();
    renderer.mesh = meshes::Box({1.8f, 1.2f, 4.2f});
    renderer.material = std::make_shared<Material>();
    renderer.material->color = Color::Rgb(200, 40, 40);
}

}  // namespace cs

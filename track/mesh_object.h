#pragma once
// A scene object that draws one mesh with one material: the builders' common piece.
#include <memory>
#include <string>

#include "engine/render.h"
#include "engine/scene.h"

namespace cs {

inline GameObject& MeshObject(Scene& scene, const std::string& name, GameObject* parent, std::shared_ptr<Mesh> mesh,
                              std::shared_ptr<Material> material, bool castShadows = true) {
    GameObject& o = scene.CreateObject(name, parent);
    auto& r = o.Add<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = std::move(material);
    r.castShadows = castShadows;
    return o;
}

}  // namespace cs

#pragma once
// What the car model's files share: the trim materials, a piece of mesh on an object, the
// meshes of the body and wheels built along a body's lines, and the part kinds' mesh
// functions (their rows in PartKinds()).
#include <memory>
#include <string>
#include <vector>

#include "cars/car_mesh.h"
#include "cars/car_model.h"
#include "cars/car_shape.h"
#include "engine/game_object.h"

namespace cs::carparts {

std::shared_ptr<Material> NewMaterial(const char* name, Color color, float gloss, bool unlit = false,
                                      bool vertexColors = false);

// Materials every car shares. The tail lights' is each car's own once it runs (BrakeLights).
struct Trim {
    std::shared_ptr<Material> black = NewMaterial("trim", Color::Rgb(28, 30, 34), 0.35f);
    std::shared_ptr<Material> details = NewMaterial("trim_details", Color::White(), 0.3f, false, true);
    std::shared_ptr<Material> glass = Glass();
    std::shared_ptr<Material> interior = NewMaterial("interior", Color::White(), 0.1f, false, true);
    std::shared_ptr<Material> rubber = NewMaterial("rubber", Color::Rgb(34, 34, 38), 0.08f);
    std::shared_ptr<Material> brake = NewMaterial("brake", Color::White(), 0.5f, false, true);
    std::shared_ptr<Material> dish = NewMaterial("rim_dish", Color::Rgb(52, 54, 60), 0.4f);
    std::shared_ptr<Material> chrome = NewMaterial("chrome", Color::Rgb(214, 218, 224), 0.95f);
    std::shared_ptr<Material> headlight = NewMaterial("headlight", Color::White(), 0, true, true);
    std::shared_ptr<Material> taillight = NewMaterial("taillight", Color::Rgb(125, 10, 14), 0, true);
    std::shared_ptr<Material> amber = NewMaterial("foglight", Color::Rgb(255, 196, 60), 0, true);
    std::shared_ptr<Material> stripe = NewMaterial("stripe", Color::Rgb(245, 245, 245), 0.5f);
    std::shared_ptr<Material> softTop = NewMaterial("soft_top", Color::Rgb(40, 38, 40), 0.05f);

private:
    // Tinted and see-through: the cabin shows behind it. Its alpha is the material's own
    // (vertex colours, so the renderer takes none from the uv).
    static std::shared_ptr<Material> Glass();
};
const Trim& Trims();

GameObject& Piece(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, bool shadows = true);

// The body's meshes, one a material or a name of its own: the roof (an open car's folded
// top), the grille and the wheel wells keep the pieces they always were.
struct BodyMeshes {
    std::shared_ptr<Mesh> paint = std::make_shared<Mesh>(), roof = std::make_shared<Mesh>(),
                          details = std::make_shared<Mesh>(), grille = std::make_shared<Mesh>(),
                          wells = std::make_shared<Mesh>(), glass = std::make_shared<Mesh>(),
                          interior = std::make_shared<Mesh>(), head = std::make_shared<Mesh>(),
                          tail = std::make_shared<Mesh>();
};
BodyMeshes BuildBodyMeshes(const CarLines& lines);

// A tyre about the wheel's axle (x), and a wheel's brake disc and caliper, its outer face
// toward +x (a left wheel's brake is turned about).
std::shared_ptr<Mesh> TyreMesh(const CarLines& lines);
std::shared_ptr<Mesh> BrakeMesh(const CarLines& lines, bool left);

void RimMeshes(const CarLook& car, const std::vector<GameObject*>& designs);
void MirrorMeshes(const CarLook& car, const std::vector<GameObject*>& designs);
void SpoilerMeshes(const CarLook& car, const std::vector<GameObject*>& designs);
void FrontBumperMeshes(const CarLook& car, const std::vector<GameObject*>& designs);
void RearBumperMeshes(const CarLook& car, const std::vector<GameObject*>& designs);
void SidePanelMeshes(const CarLook& car, const std::vector<GameObject*>& designs);
void BodyKitMeshes(const CarLook& car, const std::vector<GameObject*>& designs);

}  // namespace cs::carparts

#pragma once
// What the renderer draws, as plain data on components: meshes, shared materials, cameras
// and the sun. The front end reads these from the scene; headless runs never touch a GPU.
//
// Materials are shared by pointer between copies of a model, so repainting one material
// repaints every copy that uses it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

struct Mat4;  // core/math.h

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Color color = Color::White();  // sRGB and alpha; tints the surface where the material says so
};

// Triangle mesh in the object's local space; `revision` changes whenever the data does so
// the renderer knows to upload it again (skid marks grow every frame).
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    uint64_t revision = 0;
    void Touch() { ++revision; }
    void Clear() {
        vertices.clear();
        indices.clear();
        Touch();
    }
};

struct Material {
    std::string name;
    Color color = Color::White();
    std::string texture;  // named procedural texture ("asphalt", "grass", "kerb"), empty = none
    Vec2 textureOffset;
    Vec2 textureScale{1, 1};
    float gloss = 0.3f;  // 0 matte .. 1 glossy paint
    bool transparent = false;
    bool unlit = false;  // sky-like surfaces, lane paint glow
    // Each vertex's colour multiplies `color`: props of many colours drawn as one mesh.
    bool vertexColors = false;
    // Matte and flat-shaded, each face lit by its own slope whatever the vertex normals say,
    // so faces of a low-poly prop can share their corners (a third of the vertices).
    bool faceted = false;
    // Darkened where the shadow map says the sun is hidden. Scenery off the road stands
    // mostly beyond the map's reach, so it skips the lookup (a CPU renderer pays per pixel).
    bool receivesShadows = true;
    // A soft dark patch under a car that stands in for its shadow: drawn only at quality
    // levels without a shadow map, and never into one.
    bool shadowStandIn = false;
};

// A new material (shared by whoever is handed it).
std::shared_ptr<Material> MakeMaterial(const char* name, Color color, const char* texture = "", float gloss = 0.2f);

class MeshRenderer : public Component {
    CS_COMPONENT(MeshRenderer)
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    bool castShadows = true;
    // 0..1: below 1 the renderer blends the mesh over the scene (the chase camera fades
    // thin props that come between it and the car).
    float opacity = 1;
    // m: not drawn when its bounds lie farther than this from the camera; 0 = as far as the
    // quality level draws. Small scenery fades out of the picture before large.
    float drawDistance = 0;
};

class Camera : public Component {
    CS_COMPONENT(Camera)
public:
    float fieldOfViewDeg = 60;
    float nearClip = 0.1f;
    float farClip = 1000;
    bool isMain = true;
    // View and projection for a screen of this aspect ratio (width / height).
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    // World-space ray through a screen point in pixels (origin top-left).
    void ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize, Vec3& origin, Vec3& direction) const;
};

// The directional sun: it shines along the object's forward axis.
class Light : public Component {
    CS_COMPONENT(Light)
public:
    Color color = Color::Rgb(255, 244, 222);
    float intensity = 1.1f;
    Color ambient = Color::Rgb(120, 140, 170);
};

// The scene's backdrop: sky gradient, fog, and what stands on the horizon.
class Environment : public Component {
    CS_COMPONENT(Environment)
public:
    Color skyTop = Color::Rgb(70, 130, 210);
    Color skyHorizon = Color::Rgb(200, 220, 240);
    Color fogColor = Color::Rgb(200, 215, 235);
    float fogStart = 120;  // metres; the quality level's draw distance ends it
    // Far hills, mountains, skylines and clouds: vertex positions are directions from the
    // eye (only their direction counts) and vertex colours are final, shading and haze
    // included. Drawn over the sky and behind everything else, however far the camera goes.
    std::shared_ptr<Mesh> backdrop;
};

// Procedural meshes (local space, centred unless noted).
namespace meshes {
std::shared_ptr<Mesh> Box(Vec3 size);
// Axis along local X (a wheel), flat-shaded with `sides` facets.
std::shared_ptr<Mesh> Cylinder(float radius, float width, int sides = 16);
// A wedge rising along +Z from height 0 to `size.y`.
std::shared_ptr<Mesh> Ramp(Vec3 size);
// Flat ground plane of size x by z at y = 0, with uv repeating every `tile` metres.
std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, float tile = 4);
void AppendBox(Mesh& mesh, Vec3 center, Vec3 size, Quat rotation = {});
}  // namespace meshes

}  // namespace cs

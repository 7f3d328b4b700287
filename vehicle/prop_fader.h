#pragma once
// PropFader: the chase camera's part that fades props (CameraFadeable) in its way: a prop
// mesh whose box comes within `clearanceM` of the line of sight from the car to the camera,
// or within `nearM` of the camera (or of where the camera will be `leadSeconds` on), eases
// to its faded opacity in `fadeSeconds` and back once clear. Props stay no obstacle: the
// camera never moves for them, so it never jumps in front of a pole.
//
// The meshes and their boxes are collected once (props stand still). A frame costs one
// sphere test per collected mesh, a box test for the few near the camera, and writes only
// the meshes that are fading, faded or coming back.
#include <cstddef>
#include <vector>

#include "core/ref.h"
#include "core/vec.h"

namespace cs {

class MeshRenderer;
class Scene;

class PropFader {
public:
    float clearanceM = 0.5f;    // m around the line of sight that must stay clear
    float nearM = 2.0f;         // m around the camera that must stay clear
    float leadSeconds = 0.25f;  // s of the camera's travel that count as near too
    float fadeSeconds = 0.2f;   // s from full to faded opacity, and back

    // Finds the fadeable props of the scene and their meshes (inactive ones too).
    void Collect(Scene& scene);
    // pivot: the point on the car the camera looks at; eye: the camera; eyeVelocity in m/s;
    // dt: the frame's time in seconds.
    void Update(Vec3 pivot, Vec3 eye, Vec3 eyeVelocity, float dt);

    size_t meshCount() const { return meshes_.size(); }
    size_t changingCount() const { return changing_.size(); }  // below full opacity or in the way

private:
    struct FadeMesh {
        Ref<MeshRenderer> renderer;
        Vec3 center;       // world centre of its box
        Vec3 axes[3];      // unit axes of the box
        Vec3 halfExtents;  // along those axes, m
        float radius = 0;  // of the box's bounding sphere
        float fadedOpacity = 0.2f;
        float fade = 0;  // 0 full .. 1 faded, eased into opacity
        bool inWay = false;
        bool changing = false;
    };
    // The segment a-b meets the mesh's box grown by `grow` on every side (square corners:
    // it errs toward fading).
    static bool SegmentMeetsBox(const FadeMesh& m, Vec3 a, Vec3 b, float grow);
    bool InTheWay(const FadeMesh& m, Vec3 pivot, Vec3 eye, Vec3 ahead) const;

    std::vector<FadeMesh> meshes_;
    std::vector<size_t> changing_;  // indices into meshes_
};

}  // namespace cs

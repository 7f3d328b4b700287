/*
 * Fades prop meshes that come between the camera and its pivot, or near the camera's path ahead.
 * Collect measures each mesh once as a world-space box, so the boxes hold only for props that stay
 * put. Update tests those boxes every frame and moves the opacity of the affected meshes.
 * changing_ holds indexes into meshes_, which is why Collect clears both together.
 */
#include "vehicle/prop_fader.h"

#include <algorithm>
#include <cmath>

#include "core/math.h"
#include "engine/game_object.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "vehicle/camera_fadeable.h"

namespace cs {

namespace {

constexpr float kMaxLeadM = 15;  // a camera that jumps (a respawn) leads no further than this

float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 d = b - a;
    const float length2 = d.lengthSquared();
    // A segment of no length, such as the path of a camera at rest, is treated as the point a.
    const float t = length2 > 0 ? Clamp01(Dot(p - a, d) / length2) : 0;
    return Distance(p, a + d * t);
}

float SmoothStep(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void PropFader::Collect(Scene& scene) {
    meshes_.clear();
    changing_.clear();
    std::vector<MeshRenderer*> renderers;
    for (CameraFadeable* prop : scene.FindObjectsOfType<CameraFadeable>(true)) {
        bool nested = false;  // an enclosing prop collects these meshes
        // Looks at all ancestors, so a mesh under nested props is stored once, with the outermost
        // prop's fadedOpacity.
        for (GameObject* up = prop->gameObject().parent(); up && !nested; up = up->parent())
            nested = up->Get<CameraFadeable>() != nullptr;
        if (nested) continue;
        renderers.clear();
        prop->gameObject().GetAllInChildren(renderers, true);
        for (MeshRenderer* r : renderers) {
            // The bounds start from the first vertex, so a mesh without any must be skipped.
            if (!r->mesh || r->mesh->vertices.empty()) continue;
            Vec3 lo = r->mesh->vertices.front().position, hi = lo;
            for (const MeshVertex& v : r->mesh->vertices) {
                lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
                hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
            }
            const Mat4 toWorld = r->transform().localToWorld();
            const Vec3 localCenter = (lo + hi) * 0.5f, localHalf = (hi - lo) * 0.5f;
            FadeMesh m;
            m.renderer = r;
            m.center = toWorld.TransformPoint(localCenter);
            const Vec3 unit[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
            const float half[3] = {localHalf.x, localHalf.y, localHalf.z};
            float extent[3];
            for (int i = 0; i < 3; ++i) {
                // Transforming a unit step along each local axis gives that axis's world direction
                // and its scale. A half size of 0.5 at scale 4 becomes 2 m. An axis scaled to zero
                // has no direction, so it keeps the unit vector and an extent of 0.
                const Vec3 axis = toWorld.TransformPoint(localCenter + unit[i]) - m.center;
                const float scale = axis.length();
                m.axes[i] = scale > 0 ? axis * (1 / scale) : unit[i];
                extent[i] = half[i] * scale;
            }
            m.halfExtents = {extent[0], extent[1], extent[2]};
            m.radius = m.halfExtents.length();
            m.fadedOpacity = Clamp01(prop->fadedOpacity);
            meshes_.push_back(m);
        }
    }
}

bool PropFader::SegmentMeetsBox(const FadeMesh& m, Vec3 a, Vec3 b, float grow) {
    // The sphere around the box rejects distant segments before the costlier test.
    if (DistanceToSegment(m.center, a, b) > m.radius + grow) return false;
    // Slab test in the box's frame against the box grown by `grow` on every side.
    const Vec3 start = a - m.center, step = b - a;
    const float half[3] = {m.halfExtents.x + grow, m.halfExtents.y + grow, m.halfExtents.z + grow};
    // Shares of the segment from a to b. Each axis narrows the stretch that lies inside the box,
    // and once enter passes leave no point is inside on all three.
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const float s = Dot(start, m.axes[i]), d = Dot(step, m.axes[i]);
        // A segment parallel to these faces can't be divided by d: it is either outside them all
        // along or not limited by this axis.
        if (std::fabs(d) < 1e-9f) {
            if (std::fabs(s) > half[i]) return false;
            continue;
        }
        // Starting 5 m before the centre and moving 10 m along an axis of half size 1, it is
        // inside from 0.4 to 0.6.
        float t0 = (-half[i] - s) / d, t1 = (half[i] - s) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool PropFader::InTheWay(const FadeMesh& m, Vec3 pivot, Vec3 eye, Vec3 ahead) const {
    // The line of sight is widened by clearanceM, the path ahead by nearM; meeting either is
    // enough.
    if (!SegmentMeetsBox(m, pivot, eye, clearanceM) && !SegmentMeetsBox(m, eye, ahead, nearM)) return false;
    const MeshRenderer* r = m.renderer.get();
    return r && r->gameObject().activeInHierarchy();
}

void PropFader::Update(Vec3 pivot, Vec3 eye, Vec3 eyeVelocity, float dt) {
    Vec3 lead = eyeVelocity * leadSeconds;
    if (lead.length() > kMaxLeadM) lead = lead.normalized() * kMaxLeadM;
    const Vec3 ahead = eye + lead;
    // One sphere around everything that counts as in the way sorts out the far meshes.
    const Vec3 middle = (pivot + eye + ahead) * (1.0f / 3);
    // Both segments lie within the sphere that holds their three end points, and the larger margin
    // covers either test.
    const float reach = std::max({Distance(middle, pivot), Distance(middle, eye), Distance(middle, ahead)}) +
                        std::max(clearanceM, nearM);
    for (size_t i = 0; i < meshes_.size(); ++i) {
        FadeMesh& m = meshes_[i];
        const float within = reach + m.radius;
        m.inWay = (m.center - middle).lengthSquared() <= within * within && InTheWay(m, pivot, eye, ahead);
        // The flag keeps a mesh from entering changing_ twice, which would move its fade two steps
        // a frame.
        if (m.inWay && !m.changing) {
            m.changing = true;
            changing_.push_back(i);
        }
    }
    // Without a fade time the step covers the whole range, so the change is immediate.
    const float step = fadeSeconds > 0 ? dt / fadeSeconds : 1;
    size_t kept = 0;
    for (size_t i : changing_) {
        FadeMesh& m = meshes_[i];
        MeshRenderer* r = m.renderer.get();
        m.fade = MoveTowards(m.fade, m.inWay ? 1.0f : 0.0f, step);
        // fade moves evenly and the curve softens both ends: a fade of 0.25 becomes 0.156, which
        // with a fadedOpacity of 0.2 gives an opacity of 0.875.
        if (r) r->opacity = LerpF(1, m.fadedOpacity, SmoothStep(m.fade));
        // A clear mesh leaves the list only when its fade is back at 0, after full opacity has
        // been written. One whose renderer is gone leaves at once.
        m.changing = r && (m.inWay || m.fade > 0);
        // Packs the list in place: kept never passes the entry being read, so no unread index is
        // overwritten.
        if (m.changing) changing_[kept++] = i;
    }
    changing_.resize(kept);
}

}  // namespace cs

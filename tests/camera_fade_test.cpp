// The chase camera among the thin props of the tracks (gates, flags, rings, crates): on a
// whole autopilot run of each track the camera is never inside a prop mesh's box unless that
// mesh has faded out, and a mesh between the camera and the car is fading at once and has
// faded out once it has been in the way for the length of the fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/math.h"
#include "engine/collider.h"
#include "engine/render.h"
#include "garage/game_scenes.h"
#include "race/play_manager.h"
#include "test_support.h"
#include "vehicle/camera_fadeable.h"
#include "vehicle/chase_camera.h"

namespace cs {
namespace {

// A prop mesh and its box in its own frame (props stand still, so the frame is taken once).
struct PropBox {
    Ref<MeshRenderer> renderer;
    Mat4 toLocal;
    Vec3 lo, hi;
    float fadedOpacity = 0;
    int framesInWay = 0;

    bool Contains(Vec3 world) const {
        const Vec3 p = toLocal.TransformPoint(world);
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Crosses(Vec3 a, Vec3 b) const {
        const Vec3 p = toLocal.TransformPoint(a), d = toLocal.TransformPoint(b) - p;
        float enter = 0, leave = 1;
        const float start[3] = {p.x, p.y, p.z}, step[3] = {d.x, d.y, d.z};
        const float low[3] = {lo.x, lo.y, lo.z}, high[3] = {hi.x, hi.y, hi.z};
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(step[i]) < 1e-9f) {
                if (start[i] < low[i] || start[i] > high[i]) return false;
                continue;
            }
            float t0 = (low[i] - start[i]) / step[i], t1 = (high[i] - start[i]) / step[i];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return false;
        }
        return true;
    }
};

std::vector<PropBox> PropBoxes(Scene& scene) {
    std::vector<PropBox> boxes;
    for (CameraFadeable* prop : scene.FindObjectsOfType<CameraFadeable>(true)) {
        std::vector<MeshRenderer*> renderers;
        prop->gameObject().GetAllInChildren(renderers, true);
        for (MeshRenderer* r : renderers) {
            PropBox box{r, r->transform().localToWorld().inverse(), r->mesh->vertices[0].position,
                        r->mesh->vertices[0].position, prop->fadedOpacity};
            for (const MeshVertex& v : r->mesh->vertices) {
                box.lo = {std::min(box.lo.x, v.position.x), std::min(box.lo.y, v.position.y),
                          std::min(box.lo.z, v.position.z)};
                box.hi = {std::max(box.hi.x, v.position.x), std::max(box.hi.y, v.position.y),
                          std::max(box.hi.z, v.position.z)};
            }
            boxes.push_back(box);
        }
    }
    return boxes;
}

struct TrackCamera : ::testing::TestWithParam<int> {};

TEST_P(TrackCamera, PropsInTheWayOfTheChaseCameraFadeAndTheCameraIsNeverInsideADrawnOne) {
    testing::TestEngine t;
    RegisterGameScenes(t.engine.scenes());
    t.profile.WriteInt("TrackMode", 1);
    t.engine.input().drive.autopilot = true;
    ASSERT_TRUE(t.engine.scenes().LoadScene(GetParam()));
    Scene& scene = *t.engine.scenes().active();
    std::vector<PropBox> props = PropBoxes(scene);
    ASSERT_GT(props.size(), 20u);
    auto* chase = scene.FindObjectOfType<ChaseCamera>();
    ASSERT_NE(chase, nullptr);
    // Frames a mesh must have stood in the way before it has to be fully faded.
    const int fadeFrames = static_cast<int>(std::ceil(chase->props.fadeSeconds * 60)) + 1;

    int between = 0;  // mesh-frames in the way
    for (int frame = 0; frame < 60 * 300; ++frame) {
        t.engine.Tick();
        const PlayManager* man = PlayManager::man.get();
        ASSERT_NE(man, nullptr);
        if (man->result() != PlayManager::RunResult::Open) break;
        const GameObject* car = chase->target.get();
        if (!car) continue;
        const Vec3 eye = chase->transform().position();
        const Vec3 carCentre = car->transform.TransformPoint(car->Get<BoxCollider>()->center);
        for (PropBox& box : props) {
            const MeshRenderer* r = box.renderer.get();
            if (!r || !r->gameObject().activeInHierarchy()) continue;
            if (box.Contains(eye)) {
                // It began fading before the camera got there, so it is (nearly) out by now.
                ASSERT_LE(r->opacity, LerpF(box.fadedOpacity, 1, 0.1f))
                    << "frame " << frame << ": the camera is inside " << r->gameObject().path() << ", drawn at "
                    << r->opacity;
            }
            box.framesInWay = box.Crosses(eye, carCentre) ? box.framesInWay + 1 : 0;
            if (box.framesInWay == 0) continue;
            ++between;
            ASSERT_LT(r->opacity, 1.0f) << "frame " << frame << ": " << r->gameObject().path() << " hides the car";
            if (box.framesInWay >= fadeFrames) {
                ASSERT_NEAR(r->opacity, box.fadedOpacity, 1e-3f)
                    << "frame " << frame << ": " << r->gameObject().path() << " has stood in the way for "
                    << box.framesInWay << " frames and is not faded";
            }
        }
    }
    EXPECT_EQ(PlayManager::man->result(), PlayManager::RunResult::Won);
    EXPECT_GT(between, 0) << "no prop ever came between the camera and the car: the run tests nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, TrackCamera, ::testing::Range(1, 9));

}  // namespace
}  // namespace cs

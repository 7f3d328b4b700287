#pragma once
// ExhaustFlame: the nitrous flame at a car's exhaust while a boost burns: a bright cone out
// of each pipe, white at the pipe through blue to a fading violet tip, and its blue glow on
// the road under the tail, drawn unlit and see-through on its own object (under 250
// triangles, one draw). It follows the car it burns for and flickers in length; Nitrous
// lights and puts it out.
#include <cstdint>
#include <vector>

#include "core/vec.h"
#include "engine/component.h"

namespace cs {

struct Mesh;

class ExhaustFlame : public Component {
    CS_COMPONENT(ExhaustFlame)
public:
    float lengthM = 1.7f;   // the outer flame at rest, m behind the pipe
    float radiusM = 0.12f;  // at the pipe
    float glowM = 1.3f;     // radius of the glow on the road

    // The car's pipe ends in its own space (+z its nose): the exhaust pieces of its shown body
    // parts ("Exhaust", "Exhausts"), one end per pipe; a car without them gets one, low at the
    // middle of the tail its collider gives, or of its origin.
    static std::vector<Vec3> ExhaustTips(const GameObject& car);
    // The cones for those ends, each along -z from its end, and the glow on the ground (y 0)
    // behind them.
    void BuildMesh(Mesh& mesh, const std::vector<Vec3>& tips) const;

    // Shows the flame at `car`'s pipes, then follows it until Out.
    void Burn(GameObject& car);
    void Out();
    bool burning() const;
    const std::vector<Vec3>& tips() const { return tips_; }

    void LateUpdate() override;

private:
    float Random();

    Ref<GameObject> car_;
    std::vector<Vec3> tips_;
    float tipZ_ = 0;  // the pipes' end, car space: the object sits there so its z scale is the flame's length
    uint32_t seed_ = 0x9e3779b9u;
    float flickerLeft_ = 0;  // game seconds until the next length
};

}  // namespace cs

#pragma once
// gunScript: a launcher. A body tagged "zatvor" meeting it arms it; once armed for more than
// 2 s of game time, every physics step pushes its own rigid body with `force` (world axes)
// until a body tagged "zatvorEnd" meets it. Arming again restarts the 2 s. Our bodies are
// either solid or a trigger, so a launcher that must push something hears its tags both from
// trigger volumes entering it and from bodies striking it.
#include <string>

#include "core/vec.h"
#include "engine/component.h"

namespace cs {

class gunScript : public Component {
    CS_COMPONENT(gunScript)
public:
    bool isCarCollide = false;
    float zatvorTime = 0;  // game time of arming (or of the scene's start), s
    float delaySeconds = 2;
    Vec3 force{1e9f, 0, 0};  // N, continuous, world axes
    std::string armTag = "zatvor";
    std::string clearTag = "zatvorEnd";

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(Collision& collision) override;

private:
    void Meet(const std::string& tag);
};

}  // namespace cs

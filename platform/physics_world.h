#pragma once
// PhysicsWorld: the rigid-body world of one scene. The engine calls Step once per fixed
// physics step (after every FixedUpdate), then DispatchEvents, which sends the trigger and
// collision callbacks collected during the step to the components.
namespace cs {

class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Advances the world by dt seconds of game time.
    void Step(float dt);
    void DispatchEvents();

private:
    Scene& scene_;
};

}  // namespace cs

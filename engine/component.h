#pragma once
// Component: the base of every game class. The engine drives components in this order,
// always on the main thread, in creation order within a scene:
//
//   Awake      once, when the object is first active in the hierarchy. When a scene loads,
//              every Awake (and OnEnable) of the scene runs before any Start.
//   OnEnable   each time the component becomes enabled and active in the hierarchy.
//   Start      once, before the component's first FixedUpdate/Update.
//   FixedUpdate  every physics step (fixed rate in game time), before the world steps.
//   OnTrigger*/OnCollisionEnter  after each physics step, outside the physics engine.
//   Update     once per frame (60 a second, whatever the display) while active and enabled.
//   LateUpdate after every Update of the frame (cameras).
//   routines   resumed after LateUpdate: a frame wait, or a game-time wait that has expired.
//   OnDisable  when it stops being active and enabled.
//   OnDestroy  when its object is destroyed, at the end of the frame.
//
// Per-frame work is opt-in: a component that does not override Update, FixedUpdate or
// LateUpdate is never ticked for it.
#include <string>
#include <vector>

#include "core/ref.h"
#include "core/routine.h"

namespace cs {

class Engine;
class GameObject;
class Scene;
class Transform;
class Collider;
struct Collision;
class Time;
class Input;
class ProfileStore;
class SceneManager;
class AudioDevice;
class QualitySettings;
struct DisplayOptions;
class RunReport;
class FieldVisitor;

class Component {
public:
    Component() = default;
    virtual ~Component();
    // Copying is what Scene::Instantiate does; the copy belongs to no object until added.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    Time& time() const;
    Input& input() const;
    ProfileStore& profile() const;
    // The engine's services a component reaches most, so that using one needs its own
    // header and not the engine's.
    SceneManager& scenes() const;
    AudioDevice& audio() const;
    QualitySettings& quality() const;
    DisplayOptions& display() const;
    RunReport& report() const;
    void Log(const std::string& line) const;

    // Runs the routine to its first wait now; the engine resumes it after that. The routine
    // is owned by this component: it stops when the object is deactivated or destroyed.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    size_t runningRoutines() const;

    // Name of the concrete class, for messages.
    virtual const char* typeName() const = 0;
    // Meets every field that holds a scene reference, by name (core/fields.h: CS_FIELDS).
    virtual void VisitFields(FieldVisitor& /*visitor*/) const {}

private:
    friend class GameObject;
    friend class Scene;
    friend GameObject* detail::OwnerOf(const Component*);
    friend int detail::SlotOf(const Component*);

    GameObject* object_ = nullptr;
    int slot_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // last OnEnable/OnDisable state sent
    bool resumingRoutine_ = false;
    bool stopRequested_ = false;
    std::vector<Routine> routines_;
};

// Declares the boilerplate that every concrete component needs (name and copy).
#define CS_COMPONENT(Type) \
public:                    \
    const char* typeName() const override { return #Type; }

}  // namespace cs

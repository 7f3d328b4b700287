#pragma once
// Scene: owns its objects and drives their components. Built by a builder function (see
// SceneManager), then activated: every Awake/OnEnable of the scene runs before any Start.
//
// Edits while the scene is being walked are safe by construction: objects created during a
// frame are ticked from the next frame on, and destroys are deferred to the frame's end.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/game_object.h"

namespace cs {

class Engine;
class PhysicsWorld;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // -1 for scenes outside the build list.
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return engine_; }
    bool live() const { return live_; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& CreateObject(std::string name, GameObject& parent) { return CreateObject(std::move(name), &parent); }
    // A copy of the template (with its children and components) at a world position and
    // rotation; Refs inside the template point into the copy.
    GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    // Destroyed with its children at the end of the frame; Refs to it read as empty then.
    void Destroy(GameObject& object);
    void Destroy(GameObject* object) {
        if (object) Destroy(*object);
    }
    // Destroys the object after delaySeconds of game time.
    void Destroy(GameObject& object, float delaySeconds);

    // Lookups. Only objects active in the hierarchy are found, except by Find with a path.
    // A path "a/b" finds a b anywhere below an a ("a/b/c": a c below a b below an a).
    GameObject* Find(const std::string& nameOrPath) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().activeInHierarchy()))
                out.push_back(t);
        return out;
    }
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Physics world of this scene, created on first use.
    PhysicsWorld& physics();
    PhysicsWorld* physicsIfAny() const { return physics_.get(); }

    // Engine-driven steps.
    void Activate();
    void RunPendingStarts();
    void FixedStep();
    void UpdateStep();
    void LateUpdateStep();
    void ResumeRoutines();
    void FlushDestroyed();

    // Destroys every object (OnDisable, OnDestroy) and the physics world.
    void Teardown();

    // Moves a root object (and its children) to another scene, keeping its components alive.
    void MoveObjectTo(GameObject& root, Scene& target);

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& component, unsigned tickMask);
    void OnActivationChanged(GameObject& object);
    void Refresh(Component& component);
    using CopyOrder = std::vector<std::pair<const GameObject*, GameObject*>>;
    void CopyInto(const GameObject& original, GameObject* parent,
                  std::unordered_map<const GameObject*, GameObject*>& map, CopyOrder& order);
    void MarkForDestroy(GameObject& object);
    void StartRoutineOf(Component& owner, size_t index);
    void ResumeOne(Component& owner, size_t index);
    bool WaitIsOver(const RoutineWait& wait) const;
    template <class Step>
    void Tick(std::vector<Component*>& list, Step step);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    bool destroyPending_ = false;
    int suspendActivation_ = 0;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order
    std::vector<Component*> fixedTick_, updateTick_, lateTick_, pendingStart_, routineOwners_;
    std::vector<Component*> resumingOwners_;  // ResumeRoutines' walk, kept for its room
    std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace cs

#pragma once
// GameObject: a named, tagged node of a scene with a transform, an active flag and
// components. Objects are created through Scene::CreateObject or Scene::Instantiate and
// destroyed through Scene::Destroy (deferred to the end of the frame).
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/ref.h"
#include "core/vec.h"
#include "engine/component.h"

namespace cs {

struct Mat4;  // core/math.h

class Scene;
class GameObject;
using ComponentCloner = std::unique_ptr<Component> (*)(const Component&);

// Position and rotation relative to the parent (or the world for a root object).
class Transform {
public:
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    Quat rotation() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    // Pitch, yaw, roll in degrees.
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vec3 pitchYawRollDeg) { SetRotation(Quat::Euler(pitchYawRollDeg)); }
    Vec3 forward() const { return rotation().forward(); }
    Vec3 right() const { return rotation().right(); }
    Vec3 up() const { return rotation().up(); }
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(Vec3 pitchYawRollDeg) { SetRotation(rotation() * Quat::Euler(pitchYawRollDeg)); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Mat4 localToWorld() const;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

class GameObject {
public:
    std::string name;
    std::string tag = "Untagged";
    Transform transform;
    // Set by a scene builder for scenery that never moves once the scene runs (walls, road,
    // gates): the physics world then never checks whether its transform changed.
    bool isStatic = false;
    // The UI layout's memory of this object within one layout pass (engine/ui_tree.cpp): its
    // minimum size and the rectangle its container gave it, valid while `pass` is that pass's.
    struct LayoutMemo {
        uint64_t pass = 0;
        Vec2 minSize;
        uint64_t placedPass = 0;
        float x = 0, y = 0, w = 0, h = 0;
    };
    mutable LayoutMemo layoutMemo;

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Shows or hides the object and everything below it; components get OnEnable/OnDisable.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // worldPositionStays keeps the world position and rotation across the change.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    // Child by name, or by a "a/b" path below this object.
    GameObject* FindChild(const std::string& path) const;
    // "root/child/name", for messages.
    std::string path() const;

    Scene& scene() const { return *scene_; }
    bool destroyed() const { return pendingDestroy_; }

    template <class T, class... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "Add<T>: T must derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), {TickMaskOf<T>(), ClonerOf<T>()});
        return ref;
    }
    // First component of type T (or derived), or nullptr.
    template <class T>
    T* Get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (T* t = Get<T>()) return t;
        for (GameObject* child : children_) {
            if (!includeInactive && !child->activeSelf()) continue;
            if (T* t = child->GetInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* child : children_)
            if (includeInactive || child->activeSelf()) child->GetAllInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    enum TickBits : unsigned { kTickFixed = 1, kTickUpdate = 2, kTickLate = 4 };

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    friend std::weak_ptr<const Lifetime> detail::LifetimeOf(GameObject*);
    friend Component* detail::ComponentAt(GameObject*, int);

    GameObject(Scene& scene, std::string objectName);

    // A component overrides a step when &T::Step is not Component's own member.
    template <class T>
    static constexpr unsigned TickMaskOf() {
        unsigned mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kTickFixed;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kTickUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kTickLate;
        return mask;
    }
    template <class T>
    static ComponentCloner ClonerOf() {
        if constexpr (std::is_copy_constructible_v<T>) {
            return [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        } else {
            return nullptr;
        }
    }
    struct ComponentInfo {
        unsigned tickMask;
        ComponentCloner clone;  // null for a component that cannot be copied
    };
    void Attach(std::unique_ptr<Component> component, ComponentInfo info);

    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<ComponentInfo> componentInfo_;  // parallel to components_
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool persistent_ = false;
};

// Shows or hides a referenced object; an empty reference (never set, or its object gone)
// does nothing.
inline void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace cs

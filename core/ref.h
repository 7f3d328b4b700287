#pragma once
// Ref<T>: a handle to an object or one of its components that reads as empty once the
// object is destroyed, so "the object is gone" is an ordinary if, never a dangling pointer.
//
// A Ref names its target as (object, component slot) and checks the object's lifetime
// token on every access. When a template is copied (Scene::Instantiate), Refs that point
// inside the template are moved to the matching parts of the copy, as a scene designer
// expects: a car copy's controller points at the copy's own wheels.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace cs {

class GameObject;
class Component;

// Lifetime token owned by each GameObject; Refs hold it weakly.
struct Lifetime {};

namespace detail {
// Set only while Scene::Instantiate copies a template: maps template objects to copies.
// Copies happen on the main thread, inside one call; nothing else reads it.
struct CloneRemap {
    const std::unordered_map<const GameObject*, GameObject*>* objects = nullptr;
};
CloneRemap& ActiveCloneRemap();
GameObject* RemapForClone(GameObject* original);
std::weak_ptr<const Lifetime> LifetimeOf(GameObject* object);
Component* ComponentAt(GameObject* object, int slot);
int SlotOf(const Component* component);
GameObject* OwnerOf(const Component* component);
[[noreturn]] void EmptyRefAccess(const char* typeName);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }
    Ref(T& target) { Assign(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) {
        Assign(other.get());
    }

    Ref(const Ref& other) { CopyFrom(other); }
    Ref& operator=(const Ref& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    Ref(Ref&&) noexcept = default;
    Ref& operator=(Ref&&) noexcept = default;
    Ref& operator=(T* target) {
        Assign(target);
        return *this;
    }

    // The target, or nullptr once its object is destroyed.
    T* get() const {
        if (object_ == nullptr || life_.expired()) return nullptr;
        if constexpr (std::is_same_v<GameObject, std::remove_const_t<T>>) {
            return static_cast<T*>(object_);
        } else {
            return static_cast<T*>(detail::ComponentAt(object_, slot_));
        }
    }
    explicit operator bool() const { return get() != nullptr; }
    // The object the target is on (the target itself for a Ref<GameObject>), or nullptr once
    // it is destroyed. Needs no complete T.
    GameObject* object() const { return object_ != nullptr && !life_.expired() ? object_ : nullptr; }
    // Dereferencing an empty Ref stops the game with the type's name: check with if first.
    T* operator->() const {
        T* p = get();
        if (p == nullptr) detail::EmptyRefAccess(typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    void Assign(T* target) {
        if (target == nullptr) {
            object_ = nullptr;
            life_.reset();
            slot_ = -1;
            return;
        }
        if constexpr (std::is_same_v<GameObject, std::remove_const_t<T>>) {
            object_ = target;
            slot_ = -1;
        } else {
            object_ = detail::OwnerOf(target);
            slot_ = detail::SlotOf(target);
        }
        life_ = detail::LifetimeOf(object_);
    }
    void CopyFrom(const Ref& other) {
        object_ = other.object_;
        slot_ = other.slot_;
        life_ = other.life_;
        if (detail::ActiveCloneRemap().objects != nullptr && object_ != nullptr) {
            if (GameObject* copy = detail::RemapForClone(object_); copy != object_) {
                object_ = copy;
                life_ = detail::LifetimeOf(copy);
            }
        }
    }

    GameObject* object_ = nullptr;
    std::weak_ptr<const Lifetime> life_;
    int slot_ = -1;
};

}  // namespace cs

/*
 * Resolves world poses through the parent chain and keeps the object tree consistent. Only local
 * values are stored, so a world read walks up to the root and a world write converts back through
 * the parent. Reparenting moves an object between a parent's child list and the scene's root list,
 * and changes of activity are passed on to the scene. Components are owned by their object and
 * registered with the scene together with the mask of steps they override.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "core/math.h"
#include "engine/scene.h"

namespace cs {

// ---- Transform ------------------------------------------------------------------------

Transform* Transform::parent() const { return owner_->parent() ? &owner_->parent()->transform : nullptr; }

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition;
    return p->position() +
           p->rotation().Rotate(Vec3{localPosition.x * p->localScale.x, localPosition.y * p->localScale.y,
                                     localPosition.z * p->localScale.z});
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    if (!p) {
        localPosition = world;
        return;
    }
    // Undoes position() in reverse: subtract the parent's position, undo its rotation, divide by
    // its scale. With an unrotated parent at x = 10 and scale 2, world x = 16 gives local 3.
    const Vec3 local = p->rotation().inverse().Rotate(world - p->position());
    const Vec3 s = p->localScale;
    // An axis scaled to 0 cannot be inverted, so its local coordinate becomes 0 instead of a
    // division by zero.
    localPosition = {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
}

void Transform::SetRotation(Quat world) {
    const Transform* p = parent();
    // Normalised so that rounding does not build up over repeated rotations.
    localRotation = p ? (p->rotation().inverse() * world).normalized() : world.normalized();
}

Vec3 Transform::TransformPoint(Vec3 local) const { return localToWorld().TransformPoint(local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return localToWorld().inverse().TransformPoint(world); }

Mat4 Transform::localToWorld() const {
    const Mat4 local = Mat4::TRS(localPosition, localRotation, localScale);
    const Transform* p = parent();
    return p ? p->localToWorld() * local : local;
}

// ---- GameObject -----------------------------------------------------------------------

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {
    transform.owner_ = this;
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    // Setting the same state again must not notify the scene twice.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->OnActivationChanged(*this);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    for (const GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Pose and activity are read before the links change, because all three depend on the old
    // parent.
    const Vec3 worldPos = transform.position();
    const Quat worldRot = transform.rotation();
    const bool wasActive = activeInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        auto& roots = scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        scene_->roots_.push_back(this);
    }
    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
    }
    // The scene hears of it only when the effective state differs, as when an active object moves
    // under an inactive one.
    if (wasActive != activeInHierarchy()) scene_->OnActivationChanged(*this);
}

GameObject* GameObject::FindChild(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (GameObject* child : children_) {
        // Objects waiting for destruction are not found, even though they are still linked.
        if (child->name != head || child->pendingDestroy_) continue;
        if (slash == std::string::npos) return child;
        // Siblings may share a name: when the rest of the path fails below one, the search goes on
        // with the next.
        if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

void GameObject::Attach(std::unique_ptr<Component> component, ComponentInfo info) {
    Component& c = *component;
    c.object_ = this;
    c.slot_ = static_cast<int>(components_.size());
    components_.push_back(std::move(component));
    componentInfo_.push_back(info);
    // Registered last, when the component already knows its object and slot.
    scene_->Register(c, info.tickMask);
}

}  // namespace cs

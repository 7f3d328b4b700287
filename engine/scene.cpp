/*
 * Runs a scene from construction to teardown: it builds object trees, wakes their components,
 * ticks them, resumes their routines and finally frees them. The unique_ptrs in objects_ own the
 * objects, while the roots and component lists hold bare pointers into them, so whatever frees or
 * moves an object must also clear those lists. Refresh turns changes of active state into Awake,
 * OnEnable and OnDisable and queues Start, which RunPendingStarts calls later. Destroy just sets
 * marks that the walks and lookups skip; FlushDestroyed then makes the last callbacks and frees
 * the memory.
 */
#include "engine/scene.h"

#include <algorithm>
#include <unordered_map>

#include "core/log.h"
#include "core/time.h"
#include "engine/engine.h"
#include "engine/physics_world.h"

namespace cs {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { Teardown(); }

void Scene::Teardown() {
    for (auto& object : objects_) object->pendingDestroy_ = true;
    if (!objects_.empty()) {
        // Raised by hand because the objects were marked directly, not through Destroy; without it
        // FlushDestroyed would return early. A second Teardown finds objects_ empty and skips
        // this.
        destroyPending_ = true;
        FlushDestroyed();
    }
    // Goes after the flush, as OnDisable and OnDestroy callbacks may still use the physics world.
    physics_.reset();
}

GameObject& Scene::CreateObject(std::string objectName, GameObject* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(objectName))));
    GameObject& object = *objects_.back();
    // A parent from another scene is ignored and the object becomes a root here. Otherwise it is
    // listed in its parent's children_ or in roots_, not in both.
    if (parent && &parent->scene() == this) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    } else {
        roots_.push_back(&object);
    }
    return object;
}

// ---- copies of templates ----------------------------------------------------------------

void Scene::CopyInto(const GameObject& original, GameObject* parent,
                     std::unordered_map<const GameObject*, GameObject*>& map, CopyOrder& order) {
    // Copies one object without its components, then its children. A parent is entered in order
    // before its children, so order.front() is the copy's root and every parent exists when its
    // child is created.
    GameObject& copy = CreateObject(original.name, parent);
    copy.tag = original.tag;
    copy.transform.localPosition = original.transform.localPosition;
    copy.transform.localRotation = original.transform.localRotation;
    copy.transform.localScale = original.transform.localScale;
    copy.activeSelf_ = original.activeSelf_;
    map[&original] = &copy;
    order.push_back({&original, &copy});
    for (const GameObject* child : original.children_) CopyInto(*child, &copy, map, order);
}

GameObject& Scene::Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    std::unordered_map<const GameObject*, GameObject*> map;
    CopyOrder order;
    CopyInto(original, parent, map, order);
    GameObject& root = *order.front().second;
    root.activeSelf_ = true;  // a copy of a hidden template is shown, as it was placed to be
    root.transform.SetPosition(position);
    root.transform.SetRotation(rotation);

    // Components are copied after every object exists, so Refs into the template can move
    // to the copy; activation waits until the whole copy is assembled.
    ++suspendActivation_;
    // The clone functions look up template objects in this map while they run. It is a local, so
    // the pointer has to be cleared before this function returns.
    detail::ActiveCloneRemap().objects = &map;
    for (auto [from, to] : order) {
        for (size_t c = 0; c < from->components_.size(); ++c) {
            // componentInfo_ runs parallel to components_: the same index describes the same
            // component.
            const auto& info = from->componentInfo_[c];
            if (!info.clone) {
                engine_.log().Write(std::string("Instantiate: ") + from->components_[c]->typeName() + " on '" +
                                    from->path() + "' cannot be copied and was left out of the copy");
                continue;
            }
            to->Attach(info.clone(*from->components_[c]), info);
        }
    }
    detail::ActiveCloneRemap().objects = nullptr;
    --suspendActivation_;
    // Activation held back during assembly happens now, parents before children. In a scene that
    // is not live yet, Activate does it instead. The index loop re-reads the size because Awake or
    // OnEnable may add components.
    if (live_)
        for (auto [from, to] : order)
            for (size_t i = 0; i < to->components_.size(); ++i) Refresh(*to->components_[i]);
    return root;
}

// ---- lifecycle --------------------------------------------------------------------------

void Scene::Register(Component& component, unsigned tickMask) {
    components_.push_back(&component);
    if (tickMask & GameObject::kTickFixed) fixedTick_.push_back(&component);
    if (tickMask & GameObject::kTickUpdate) updateTick_.push_back(&component);
    if (tickMask & GameObject::kTickLate) lateTick_.push_back(&component);
    // Otherwise the component waits: Activate refreshes it once the scene goes live, or
    // Instantiate does when its copy is complete.
    if (live_ && suspendActivation_ == 0) Refresh(component);
}

// Compares the state a component should have with its awoken_ and live_ flags and makes just the
// callbacks that are due, so repeating it without a change calls none of them. A disabled
// component on an active object gets Awake but not OnEnable.
void Scene::Refresh(Component& c) {
    const GameObject& object = c.gameObject();
    const bool objectActive = live_ && !object.pendingDestroy_ && object.activeInHierarchy();
    if (objectActive && !c.awoken_) {
        // Set before the call, so that a Refresh caused by Awake itself cannot run Awake twice.
        c.awoken_ = true;
        c.Awake();
    }
    // enabled_ is read after Awake, so a component that disables itself there never gets OnEnable
    // from this pass.
    const bool shouldRun = objectActive && c.enabled_;
    if (shouldRun && !c.live_) {
        c.live_ = true;
        c.OnEnable();
        // Toggling a component before its Start can queue it twice; RunPendingStarts skips the
        // second entry through started_.
        if (!c.started_) pendingStart_.push_back(&c);
    } else if (!shouldRun && c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    // Routines end when the object goes inactive, but disabling just the component leaves them
    // running.
    if (!objectActive) c.StopAllRoutines();
}

void Scene::OnActivationChanged(GameObject& object) {
    if (!live_) return;
    for (size_t i = 0; i < object.components_.size(); ++i) Refresh(*object.components_[i]);
    // Walks a copy of the child list, because callbacks may add or reparent children.
    for (GameObject* child : std::vector<GameObject*>(object.children_)) OnActivationChanged(*child);
}

void Scene::Activate() {
    live_ = true;
    // live_ is already set, so components added by an Awake are refreshed on registering; this
    // loop reaches them again without effect.
    for (size_t i = 0; i < components_.size(); ++i) Refresh(*components_[i]);
    RunPendingStarts();
}

void Scene::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        // Start may enable or create further components, which land in the emptied pendingStart_
        // and are taken by the next round of the outer loop.
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            // A component disabled before its Start is dropped here; Refresh queues it again when
            // it is next enabled.
            if (c->started_ || !c->live_ || c->object_->pendingDestroy_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

template <class Step>
void Scene::Tick(std::vector<Component*>& list, Step step) {
    // Components added during the walk are appended and first ticked next frame.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // Read by index, since a step that adds components may reallocate the list.
        Component* c = list[i];
        if (c->live_ && c->started_ && !c->object_->pendingDestroy_) step(*c);
    }
}

void Scene::FixedStep() {
    // Runs before the physics step, so forces added in FixedUpdate act in this very step. Events
    // are dispatched after the step has finished.
    Tick(fixedTick_, [](Component& c) { c.FixedUpdate(); });
    // Tests the pointer instead of calling physics(), which would create a world for a scene that
    // needs none.
    if (physics_) {
        physics_->Step(engine_.time().fixedDeltaTime());
        physics_->DispatchEvents();
    }
}

void Scene::UpdateStep() {
    Tick(updateTick_, [](Component& c) { c.Update(); });
}

void Scene::LateUpdateStep() {
    Tick(lateTick_, [](Component& c) { c.LateUpdate(); });
}

// ---- routines ---------------------------------------------------------------------------

void Scene::StartRoutineOf(Component& owner, size_t index) {
    // An owner is listed once however many routines it has; a duplicate would make ResumeRoutines
    // visit it twice.
    if (std::find(routineOwners_.begin(), routineOwners_.end(), &owner) == routineOwners_.end())
        routineOwners_.push_back(&owner);
    // The first leg runs at once, inside the caller's call, up to its first wait.
    ResumeOne(owner, index);
}

bool Scene::WaitIsOver(const RoutineWait& wait) const {
    const Time& t = engine_.time();
    if (wait.sinceFrame >= t.frameCount()) return false;  // never twice in the frame it waited in
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::Frame: return true;
        case WaitKind::GameSeconds: return t.time() >= wait.deadline;
        case WaitKind::RealSeconds: return t.unscaledTime() >= wait.deadline;
        // An empty condition counts as met, so the routine goes on in the next frame.
        case WaitKind::Until: return !wait.until || wait.until();
    }
    return true;
}

void Scene::ResumeOne(Component& owner, size_t index) {
    owner.resumingRoutine_ = true;
    owner.routines_[index].Resume();
    owner.resumingRoutine_ = false;
    // A stop asked for while the routine was running is carried out here, after Resume has
    // returned; clearing routines_ earlier would destroy the routine being executed.
    if (owner.stopRequested_) {
        owner.stopRequested_ = false;
        owner.routines_.clear();
        return;
    }
    // Looked up only after Resume, because the routine may have started another on the same owner
    // and made routines_ reallocate.
    Routine& routine = owner.routines_[index];
    if (routine.done()) return;
    RoutineWait& wait = routine.wait();
    const Time& t = engine_.time();
    wait.sinceFrame = t.frameCount();
    // Counted from the moment of suspension: a 0.5 s wait begun at 10.0 has deadline 10.5, so a
    // frame at 10.4 leaves it waiting and one at 10.6 resumes it. Lateness is not carried into the
    // next wait.
    if (wait.kind == WaitKind::GameSeconds) wait.deadline = t.time() + wait.seconds;
    if (wait.kind == WaitKind::RealSeconds) wait.deadline = t.unscaledTime() + wait.seconds;
}

void Scene::ResumeRoutines() {
    // A routine may start another, so the walk goes over a copy, kept for its room; a resume
    // that resumes routines again gets an empty one.
    std::vector<Component*> owners = std::move(resumingOwners_);
    owners.assign(routineOwners_.begin(), routineOwners_.end());
    for (Component* owner : owners) {
        if (owner->object_->pendingDestroy_) continue;
        // The size is re-read each time: a resume may append a routine, which then waits for the
        // next frame, or clear them all, which ends the loop.
        for (size_t i = 0; i < owner->routines_.size(); ++i) {
            Routine& routine = owner->routines_[i];
            if (routine.done() || !WaitIsOver(routine.wait())) continue;
            ResumeOne(*owner, i);
        }
        auto& list = owner->routines_;
        // Finished routines are removed after the walk, so indexes stay valid during it.
        list.erase(std::remove_if(list.begin(), list.end(), [](const Routine& r) { return r.done(); }), list.end());
    }
    routineOwners_.erase(std::remove_if(routineOwners_.begin(), routineOwners_.end(),
                                        [](const Component* c) { return c->routines_.empty(); }),
                         routineOwners_.end());
    owners.clear();
    resumingOwners_ = std::move(owners);
}

// ---- destroying -------------------------------------------------------------------------

void Scene::MarkForDestroy(GameObject& object) {
    // Marks the whole subtree at once, so ticks and lookups pass over it although its memory stays
    // until the flush.
    object.pendingDestroy_ = true;
    for (GameObject* child : object.children_) MarkForDestroy(*child);
}

void Scene::Destroy(GameObject& object) {
    if (&object.scene() != this) {
        object.scene().Destroy(object);
        return;
    }
    if (object.pendingDestroy_) return;
    MarkForDestroy(object);
    destroyPending_ = true;
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    // The Ref lets the object die sooner by other means; FlushDestroyed then discards the entry.
    // The delay is measured in game time.
    delayedDestroys_.push_back({Ref<GameObject>(object), engine_.time().time() + delaySeconds});
}

void Scene::FlushDestroyed() {
    if (!delayedDestroys_.empty()) {
        // Due delayed destroys are marked first, so they are freed in this same pass.
        const double now = engine_.time().time();
        for (auto& d : delayedDestroys_)
            if (d.at <= now && d.object) Destroy(*d.object.get());
        delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                              [now](const DelayedDestroy& d) { return d.at <= now || !d.object; }),
                               delayedDestroys_.end());
    }
    if (!destroyPending_) return;
    // Lowered before the callbacks, so a Destroy made inside one raises it again and brings
    // another pass at the end.
    destroyPending_ = false;

    // Callbacks first, while every object still exists; then unlink and free.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->object_->pendingDestroy_) continue;
        // OnDisable goes to running components and OnDestroy to those that had Awake; a component
        // whose object was never active gets neither.
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
        if (c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
        c->routines_.clear();
    }
    // Reads the mark through the object, so these lists must be purged before objects_ frees
    // anything.
    auto doomed = [](const Component* c) { return c->object_->pendingDestroy_; };
    for (auto* list : {&components_, &fixedTick_, &updateTick_, &lateTick_, &pendingStart_, &routineOwners_})
        list->erase(std::remove_if(list->begin(), list->end(), doomed), list->end());
    for (auto& object : objects_) {
        if (!object->pendingDestroy_) continue;
        object->life_.reset();
        // A doomed parent's child list is freed with it, so only a surviving parent needs the
        // entry removed.
        if (object->parent_ && !object->parent_->pendingDestroy_) {
            auto& siblings = object->parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), object.get()), siblings.end());
        }
    }
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](const GameObject* o) { return o->pendingDestroy_; }),
                 roots_.end());
    // Frees the objects, after the last list that points to them has been cleared.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<GameObject>& o) { return o->pendingDestroy_; }),
                   objects_.end());
    // Destroy callbacks may have destroyed more objects.
    if (destroyPending_) FlushDestroyed();
}

// ---- lookups ----------------------------------------------------------------------------

namespace {

// The first object named by the rest of the path anywhere below `from`: "b/c" is a c below a
// b below `from`, whatever lies between (layout containers need not be spelled out).
GameObject* FindBelow(const GameObject& from, const std::string& path) {
    // For "b/c" the head is "b" and the rest "c"; without a slash the head is the whole string.
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (GameObject* child : from.children()) {
        if (child->destroyed()) continue;
        if (child->name == head) {
            if (slash == std::string::npos) return child;
            if (GameObject* found = FindBelow(*child, path.substr(slash + 1))) return found;
        }
        // Tries the full path deeper down, also when this child matched the head but the rest was
        // not found below it. So a b nested inside another b still gets its turn.
        if (GameObject* deeper = FindBelow(*child, path)) return deeper;
    }
    return nullptr;
}

}  // namespace

GameObject* Scene::Find(const std::string& nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        const std::string head = nameOrPath.substr(0, slash);
        // A path may begin at any object, not just a root, and inactive objects match too.
        for (const auto& object : objects_) {
            if (object->pendingDestroy_ || object->name != head) continue;
            if (GameObject* found = FindBelow(*object, nameOrPath.substr(slash + 1))) return found;
        }
        return nullptr;
    }
    // A plain name prefers an active object; the second loop falls back to an inactive one.
    for (const auto& object : objects_)
        if (!object->pendingDestroy_ && object->name == nameOrPath && object->activeInHierarchy()) return object.get();
    for (const auto& object : objects_)
        if (!object->pendingDestroy_ && object->name == nameOrPath) return object.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& object : objects_)
        if (!object->pendingDestroy_ && object->tag == tag && object->activeInHierarchy()) return object.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& object : objects_)
        if (!object->pendingDestroy_ && object->tag == tag && object->activeInHierarchy()) out.push_back(object.get());
    return out;
}

PhysicsWorld& Scene::physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>(*this);
    return *physics_;
}

// ---- moving between scenes --------------------------------------------------------------

void Scene::MoveObjectTo(GameObject& root, Scene& target) {
    // Does nothing if the object is not in this scene or is already in the target. A child is
    // detached first, so it arrives as a root.
    if (&root.scene() != this || &target == this) return;
    if (root.parent_) root.SetParent(nullptr, true);
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (GameObject* child : o->children_) stack.push_back(child);
    }
    auto inSubtree = [&](const GameObject* o) { return std::find(subtree.begin(), subtree.end(), o) != subtree.end(); };
    auto movedComponent = [&](const Component* c) { return inSubtree(c->object_); };

    // Registers the components with the target while leaving their awoken_, live_ and started_
    // flags alone, so no Awake, OnEnable or Start is repeated.
    for (GameObject* o : subtree) {
        o->scene_ = &target;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            const unsigned mask = o->componentInfo_[i].tickMask;
            target.components_.push_back(&c);
            if (mask & GameObject::kTickFixed) target.fixedTick_.push_back(&c);
            if (mask & GameObject::kTickUpdate) target.updateTick_.push_back(&c);
            if (mask & GameObject::kTickLate) target.lateTick_.push_back(&c);
            // Carries over a Start that is still due; the entry in this scene's queue is removed
            // below.
            if (!c.started_ && c.live_) target.pendingStart_.push_back(&c);
            if (!c.routines_.empty()) target.routineOwners_.push_back(&c);
        }
    }
    // These are the same six lists that FlushDestroyed purges; a new list of components would have
    // to be handled in both places.
    for (auto* list : {&components_, &fixedTick_, &updateTick_, &lateTick_, &pendingStart_, &routineOwners_})
        list->erase(std::remove_if(list->begin(), list->end(), movedComponent), list->end());
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &root), roots_.end());
    target.roots_.push_back(&root);
    // Ownership moves but the objects keep their addresses, so pointers to them stay valid. The
    // emptied slots left behind are null and are erased next.
    for (auto& owned : objects_)
        if (inSubtree(owned.get())) target.objects_.push_back(std::move(owned));
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

}  // namespace cs

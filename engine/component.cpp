/*
 * Ties a component to its object and, through the object's scene, to the engine and its services.
 * The accessors follow object_ unchecked, so they work only once the component sits on an object.
 * Enabling and starting routines are recorded here and then passed to the scene, which acts on
 * them. The detail functions let a Ref find a component by object and slot, and swap an original
 * object for its copy during cloning.
 */
#include "engine/component.h"

#include <algorithm>

#include "core/log.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace cs {

Component::~Component() = default;

// Only the enabled flag is copied. Object, slot, lifecycle flags and routines keep their defaults,
// so the copy begins its own life.
Component::Component(const Component& other) : enabled_(other.enabled_) {}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) object_->scene().Refresh(*this);
}

bool Component::isActiveAndEnabled() const { return live_; }

Transform& Component::transform() const { return object_->transform; }
Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }
Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
ProfileStore& Component::profile() const { return engine().profile(); }
SceneManager& Component::scenes() const { return engine().scenes(); }
AudioDevice& Component::audio() const { return engine().audio(); }
QualitySettings& Component::quality() const { return engine().quality(); }
DisplayOptions& Component::display() const { return engine().display(); }
RunReport& Component::report() const { return engine().report(); }
void Component::Log(const std::string& line) const { engine().log().Write(line); }

void Component::StartRoutine(Routine routine) {
    if (!routine.valid() || !object_) return;  // a component on no object has nowhere to run it
    if (!object_->activeInHierarchy() || object_->destroyed()) {
        Log(std::string("StartRoutine on ") + typeName() + " of inactive object '" + object_->path() +
            "' ignored: activate the object first");
        return;
    }
    routines_.push_back(std::move(routine));
    // Passed by index, since a routine that starts another one can make the vector reallocate.
    object_->scene().StartRoutineOf(*this, routines_.size() - 1);
}

void Component::StopAllRoutines() {
    if (resumingRoutine_) {
        // A routine may call this itself; clearing now would destroy the coroutine that is still
        // executing.
        stopRequested_ = true;  // the running frame is cleared once it suspends
        return;
    }
    routines_.clear();
}

size_t Component::runningRoutines() const {
    // Finished routines can still be in the list, so its size would count too many.
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.done(); }));
}

// ---- Ref plumbing -----------------------------------------------------------------------

namespace detail {

CloneRemap& ActiveCloneRemap() {
    static CloneRemap remap;
    return remap;
}

GameObject* RemapForClone(GameObject* original) {
    const auto* map = ActiveCloneRemap().objects;
    if (!map) return original;
    auto it = map->find(original);
    // An object outside the cloned group is not in the map and stands for itself, so references
    // leading out of the group stay as they were.
    return it == map->end() ? original : it->second;
}

std::weak_ptr<const Lifetime> LifetimeOf(GameObject* object) {
    return object ? std::weak_ptr<const Lifetime>(object->life_) : std::weak_ptr<const Lifetime>();
}

Component* ComponentAt(GameObject* object, int slot) {
    if (!object || slot < 0 || slot >= static_cast<int>(object->components_.size())) return nullptr;
    return object->components_[static_cast<size_t>(slot)].get();
}

int SlotOf(const Component* component) { return component->slot_; }
GameObject* OwnerOf(const Component* component) { return component->object_; }

void EmptyRefAccess(const char* typeName) {
    std::fprintf(stderr,
                 "fatal: used an empty Ref<%s>: its object was destroyed or never set; check it with if first\n",
                 typeName);
    std::abort();
}

}  // namespace detail
}  // namespace cs

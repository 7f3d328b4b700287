#include "engine/scene_manager.h"

#include <algorithm>

#include "core/log.h"
#include "core/std_compat.h"
#include "engine/engine.h"
#include "store/profile_store.h"

namespace cs {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)) {
    persistent_->Activate();
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::UnloadAll() {
    background_.clear();
    readyToSwitch_.reset();
    if (active_) active_->Teardown();
    active_.reset();
    if (persistent_) persistent_->Teardown();
}

void SceneManager::SetBuildList(std::vector<SceneDefinition> scenes) { buildList_ = std::move(scenes); }

void SceneManager::AddNamedScene(SceneDefinition scene) { named_.push_back(std::move(scene)); }

int SceneManager::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::Exists(const std::string& name) const {
    int index = -1;
    return Lookup(name, index) != nullptr;
}

const SceneDefinition* SceneManager::Lookup(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= buildCount()) return nullptr;
    return &buildList_[static_cast<size_t>(buildIndex)];
}

const SceneDefinition* SceneManager::Lookup(const std::string& name, int& buildIndex) const {
    buildIndex = IndexOf(name);
    if (buildIndex >= 0) return &buildList_[static_cast<size_t>(buildIndex)];
    for (const auto& def : named_)
        if (def.name == name) return &def;
    return nullptr;
}

void SceneManager::Build(Pending& pending) {
    const SceneDefinition* def = pending.definition;
    SceneBuilder builder(*pending.scene, std::move(pending.argument));
    if (def->build) def->build(builder);
    pending.stages = std::move(builder.stages_);
    pending.begun = true;
}

std::unique_ptr<SceneManager::Pending> SceneManager::Prepare(const SceneDefinition& def, int buildIndex,
                                                             std::any argument) {
    auto pending = std::make_unique<Pending>();
    pending->definition = &def;
    pending->argument = std::move(argument);
    pending->scene = std::make_unique<Scene>(engine_, def.name, buildIndex);
    pending->progress = std::make_shared<AsyncLoad>();
    pending->progress->buildIndex_ = buildIndex;
    return pending;
}

bool SceneManager::LoadNow(const SceneDefinition& def, int buildIndex, std::any argument) {
    auto pending = Prepare(def, buildIndex, std::move(argument));
    Build(*pending);
    for (auto& stage : pending->stages) stage(*pending->scene);
    Switch(std::move(pending->scene));
    return true;
}

bool SceneManager::LoadScene(int buildIndex, std::any argument) {
    const SceneDefinition* def = Lookup(buildIndex);
    if (!def) {
        engine_.log().Write("LoadScene: no scene at build index " + std::to_string(buildIndex) +
                            " (the build list has " + std::to_string(buildCount()) + ")");
        return false;
    }
    return LoadNow(*def, buildIndex, std::move(argument));
}

bool SceneManager::LoadScene(const std::string& name, std::any argument) {
    int buildIndex = -1;
    const SceneDefinition* def = Lookup(name, buildIndex);
    if (!def) {
        engine_.log().Write("LoadScene: no scene named '" + name + "'");
        return false;
    }
    return LoadNow(*def, buildIndex, std::move(argument));
}

std::shared_ptr<const AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex, std::any argument) {
    const SceneDefinition* def = Lookup(buildIndex);
    if (!def) {
        engine_.log().Write("LoadSceneAsync: no scene at build index " + std::to_string(buildIndex));
        return nullptr;
    }
    // Nothing is built in the caller's step: the build function runs in the load's first frame.
    background_.push_back(Prepare(*def, buildIndex, std::move(argument)));
    return background_.back()->progress;
}

std::shared_ptr<const AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name, std::any argument) {
    int buildIndex = -1;
    if (!Lookup(name, buildIndex)) {
        engine_.log().Write("LoadSceneAsync: no scene named '" + name + "'");
        return nullptr;
    }
    if (buildIndex >= 0) return LoadSceneAsync(buildIndex, std::move(argument));
    engine_.log().Write("LoadSceneAsync: '" + name + "' is not in the build list; load it with LoadScene");
    return nullptr;
}

void SceneManager::AdvanceBackgroundLoads() {
    // A load whose stages all ran reports 0.9 through one whole further frame, so a loading
    // bar polled by a routine is drawn full once; then it replaces the active scene at the
    // end of a frame. When two are ready together, the later waits a frame.
    if (!readyToSwitch_) {
        for (auto it = background_.begin(); it != background_.end(); ++it) {
            Pending& pending = **it;
            if (pending.framesComplete < 2) continue;
            pending.progress->progress_ = 1.0f;
            pending.progress->done_ = true;
            readyToSwitch_ = std::move(pending.scene);
            background_.erase(it);
            break;
        }
    }
    for (auto& pending : background_) {
        if (!pending->begun) {
            Build(*pending);
        } else if (pending->nextStage < pending->stages.size()) {
            pending->stages[pending->nextStage++](*pending->scene);
        }
        if (pending->nextStage == pending->stages.size()) ++pending->framesComplete;
        // The build function counts as the first of stages + 1 steps.
        const float total = static_cast<float>(pending->stages.size() + 1);
        pending->progress->progress_ = pending->framesComplete > 0
                                           ? 0.9f  // exactly, so a bar that divides by 0.9 reads 100
                                           : 0.9f * static_cast<float>(pending->nextStage + 1) / total;
    }
}

void SceneManager::Switch(std::unique_ptr<Scene> scene) {
    if (inFrame_) {
        readyToSwitch_ = std::move(scene);
        return;
    }
    readyToSwitch_ = std::move(scene);
    ApplyPendingSwitch();
}

void SceneManager::ApplyPendingSwitch() {
    if (!readyToSwitch_) return;
    std::unique_ptr<Scene> next = std::move(readyToSwitch_);
    if (active_) active_->Teardown();
    active_ = std::move(next);
    active_->Activate();
    ++loadsCompleted_;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.owner; }),
                     listeners_.end());
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        if (listener.owner) listener.callback(*active_);
    // The player already waits through a load: the profile's WAL goes back into its file now,
    // so the next scene's writes start it from the beginning.
    engine_.profile().Checkpoint();
    // The old scene's meshes and objects were freed in pieces among the new one's: hand the
    // free pages back, so the resident size follows what the game holds rather than the
    // fullest mix of two scenes the allocator has seen (it crept up over the first hundred
    // runs). It costs the load a tenth of a second at most, inside the wait for it.
    ReturnFreePages();
}

void SceneManager::DontDestroyOnLoad(GameObject& root) {
    Scene& from = root.scene();
    if (&from == persistent_.get()) return;
    from.MoveObjectTo(root, *persistent_);
}

void SceneManager::OnSceneLoaded(Ref<Component> owner, std::function<void(Scene&)> callback) {
    listeners_.push_back({std::move(owner), std::move(callback)});
}

}  // namespace cs

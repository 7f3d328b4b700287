#pragma once
// SceneManager: the build list (scenes addressed by index and by name), named scenes outside
// it, loading at once or in the background, and objects kept alive across loads.
//
// A scene definition's build function runs first and may split the rest of its work into
// stages (SceneBuilder::Stage). A background load runs one stage per frame while the old
// scene keeps playing, reporting progress 0..0.9 (0.9 for one whole frame after the last
// stage); then the new scene replaces the old one at the end of a frame and reports done.
//
// A load may hand the scene a value (what the run that loads it is): the build function
// finds it on its builder. The engine never looks inside it.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene.h"

namespace cs {

class Engine;

class SceneBuilder {
public:
    explicit SceneBuilder(Scene& scene, std::any argument = {}) : scene_(scene), argument_(std::move(argument)) {}
    Scene& scene() const { return scene_; }
    // The value the load handed over, or nullptr when it handed none of type T.
    template <class T>
    const T* argument() const {
        return std::any_cast<T>(&argument_);
    }
    // Work to run after the build function, one stage per frame when loading in the background.
    void Stage(std::function<void(Scene&)> step) { stages_.push_back(std::move(step)); }

private:
    friend class SceneManager;
    Scene& scene_;
    std::any argument_;
    std::vector<std::function<void(Scene&)>> stages_;
};

struct SceneDefinition {
    std::string name;
    std::function<void(SceneBuilder&)> build;
};

// Progress of a background load, polled once per frame by the game.
class AsyncLoad {
public:
    float progress() const { return progress_; }  // 0..0.9 while loading, 1 when done
    bool isDone() const { return done_; }
    int buildIndex() const { return buildIndex_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    int buildIndex_ = -1;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void SetBuildList(std::vector<SceneDefinition> scenes);
    // A scene reachable by name only (buildIndex -1).
    void AddNamedScene(SceneDefinition scene);
    int buildCount() const { return static_cast<int>(buildList_.size()); }
    // Build index of a scene name, -1 when it is not in the build list.
    int IndexOf(const std::string& name) const;
    bool Exists(const std::string& name) const;

    // Loads at once: the scene is built now and replaces the active one at the end of the
    // frame (immediately when called between frames). Unknown scenes are logged and ignored.
    // `argument` reaches the scene's build function (SceneBuilder::argument).
    bool LoadScene(int buildIndex, std::any argument = {});
    bool LoadScene(const std::string& name, std::any argument = {});
    // Loads in the background; nullptr for an unknown scene.
    std::shared_ptr<const AsyncLoad> LoadSceneAsync(int buildIndex, std::any argument = {});
    std::shared_ptr<const AsyncLoad> LoadSceneAsync(const std::string& name, std::any argument = {});

    Scene* active() const { return active_.get(); }
    int activeBuildIndex() const { return active_ ? active_->buildIndex() : -1; }
    // The scene that holds objects kept alive across loads.
    Scene& persistent() { return *persistent_; }
    void DontDestroyOnLoad(GameObject& root);
    // Called after every scene load with the new scene; dropped when the owner is destroyed.
    void OnSceneLoaded(Ref<Component> owner, std::function<void(Scene&)> callback);
    int loadsCompleted() const { return loadsCompleted_; }

    // Engine steps.
    void AdvanceBackgroundLoads();
    void ApplyPendingSwitch();
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
    bool inFrame() const { return inFrame_; }
    // Tears down every scene (quitting).
    void UnloadAll();

private:
    struct Pending {
        const SceneDefinition* definition = nullptr;
        std::any argument;
        std::unique_ptr<Scene> scene;
        std::vector<std::function<void(Scene&)>> stages;
        size_t nextStage = 0;
        bool begun = false;
        int framesComplete = 0;  // frames that ended with every stage run
        std::shared_ptr<AsyncLoad> progress;
    };
    const SceneDefinition* Lookup(int buildIndex) const;
    const SceneDefinition* Lookup(const std::string& name, int& buildIndex) const;
    std::unique_ptr<Pending> Prepare(const SceneDefinition& def, int buildIndex, std::any argument);
    void Build(Pending& pending);
    bool LoadNow(const SceneDefinition& def, int buildIndex, std::any argument);
    void Switch(std::unique_ptr<Scene> scene);

    Engine& engine_;
    std::vector<SceneDefinition> buildList_;
    std::vector<SceneDefinition> named_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> readyToSwitch_;
    std::vector<std::unique_ptr<Pending>> background_;
    struct Listener {
        Ref<Component> owner;
        std::function<void(Scene&)> callback;
    };
    std::vector<Listener> listeners_;
    bool inFrame_ = false;
    int loadsCompleted_ = 0;
};

}  // namespace cs

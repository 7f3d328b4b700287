#include "track/level_scenes.h"

#include "menu/level_selection.h"
#include "track/track_scene.h"

namespace cs {

namespace {

// Best scores of the places are kept under the numbers after the eight tracks.
constexpr int kFirstPlaceNumber = 9;

}  // namespace

void RegisterLevelScenes(SceneManager& scenes, const RunOfLoad& runOf) {
    const char* files[] = {"city", "desert", "forest"};
    for (int place = 1; place <= 3; ++place) {
        const std::string file = TrackDataFolder() + "/" + files[place - 1] + ".json";
        for (int mode = 1; mode <= 3; ++mode) {
            // Mode 1 of the level screen is one side (no countdown), 2 the timed run, 3 free (a fixed reward).
            const TrackSceneOptions options{mode, kFirstPlaceNumber + place - 1};
            scenes.AddNamedScene({levelSelection::SceneName(place, mode), [file, options, runOf](SceneBuilder& b) {
                                      BuildTrackScene(b, file, runOf(b, -1), options);
                                  }});
        }
    }
}

}  // namespace cs

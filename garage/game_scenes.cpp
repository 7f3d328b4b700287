#include "garage/game_scenes.h"

#include "garage/menu_scene.h"
#include "garage/quick_race_scene.h"
#include "garage/test_ground.h"
#include "track/level_scenes.h"
#include "track/track_scene.h"

namespace cs {

void RegisterGameScenes(SceneManager& scenes) {
    std::vector<SceneDefinition> list{{"Menu", BuildMenuScene}};
    for (int track = 0; track < kTrackCount; ++track) {
        const std::string file = TrackFile(track);
        list.push_back({"Track" + std::to_string(track + 1), [file](SceneBuilder& b) { BuildTrackScene(b, file); }});
    }
    scenes.SetBuildList(std::move(list));
    scenes.AddNamedScene({"TestGround", BuildTestGround});
    scenes.AddNamedScene({"QuickRace", [](SceneBuilder& b) { BuildQuickRaceScene(b, QuickRaceStart::Menu); }});
    scenes.AddNamedScene({"PowerUpStore", [](SceneBuilder& b) { BuildQuickRaceScene(b, QuickRaceStart::Store); }});
    RegisterLevelScenes(scenes);
}

}  // namespace cs

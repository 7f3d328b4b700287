/*
 * Hands the scene manager a builder for each of the game's scenes, numbered or named.
 */
#include "garage/game_scenes.h"

#include "garage/menu_scene.h"
#include "garage/quick_race_scene.h"
#include "garage/test_ground.h"
#include "menu/run_choice.h"
#include "track/level_scenes.h"
#include "track/track_scene.h"

namespace cs {

namespace {

// The menu's RunSetup when the load handed one, else the menus' standing choices.
RunSetup RunOf(const SceneBuilder& builder, int track) {
    // Returned by value, so the builder holds its own copy of the setup.
    if (const RunSetup* given = builder.argument<RunSetup>()) return *given;
    return StandingRun(track);
}

}  // namespace

void RegisterGameScenes(SceneManager& scenes) {
    // Position in this list is the build index, so the menu has to stay first: track 0 then lands
    // at index 1 as "Track1".
    std::vector<SceneDefinition> list{{"Menu", [](SceneBuilder& b) { BuildMenuScene(b); }}};
    for (int track = 0; track < kTrackCount; ++track) {
        const std::string file = TrackFile(track);
        // File and track are captured by value because the builders outlive this loop.
        list.push_back({"Track" + std::to_string(track + 1),
                        [file, track](SceneBuilder& b) { BuildTrackScene(b, file, RunOf(b, track)); }});
    }
    scenes.SetBuildList(std::move(list));
    scenes.AddNamedScene({"TestGround", BuildTestGround});
    scenes.AddNamedScene({"QuickRace", [](SceneBuilder& b) { BuildQuickRaceScene(b, QuickRaceStart::Menu); }});
    scenes.AddNamedScene({"PowerUpStore", [](SceneBuilder& b) { BuildQuickRaceScene(b, QuickRaceStart::Store); }});
    RegisterLevelScenes(scenes, RunOf);
}

}  // namespace cs

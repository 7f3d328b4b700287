#pragma once
// A track scene built from its data file (data/tracks/trackN.json): road, walls, gates,
// finish, respawn volumes and objectives from the track builder, the seven car templates,
// the race manager and the HUD. Built in stages, so a background load shows real progress.
#include <string>

#include "common/run_setup.h"
#include "engine/scene_manager.h"

namespace cs {

// Folder with the track files.
std::string TrackDataFolder();
std::string TrackFile(int trackIndex);  // track 0..7 -> ".../track1.json" .. "track8.json"
constexpr int kTrackCount = 8;

// What sets a level scene apart from a track of the build list.
struct TrackSceneOptions {
    int mode = 0;         // the scene's own mode, 1..3; 0 runs the mode of "TrackMode"
    int trackNumber = 0;  // the number its best scores are kept under; 0 = its build index
};

// `run` is the run the scene plays: the menu's RunSetup, or the standing choices when the
// load handed none (the scene registration decides, garage/game_scenes.cpp).
void BuildTrackScene(SceneBuilder& builder, const std::string& trackFile, const RunSetup& run,
                     TrackSceneOptions options = {});

}  // namespace cs

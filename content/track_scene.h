#pragma once
// A track scene built from its data file (data/tracks/trackN.json): road, walls, gates,
// finish, respawn volumes and objectives from the track builder, the seven car templates,
// the race manager and the HUD. Built in stages, so a background load shows real progress.
#include <string>

#include "platform/scene_manager.h"

namespace cs {

// Folder with the track files.
std::string TrackDataFolder();
std::string TrackFile(int trackIndex);  // track 0..7 -> ".../track1.json" .. "track8.json"
constexpr int kTrackCount = 8;

void BuildTrackScene(SceneBuilder& builder, const std::string& trackFile);

}  // namespace cs

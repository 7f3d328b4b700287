#pragma once
// The process-wide choices the garage makes and a track scene reads: the car on display and
// the track chosen, and the story map's level when the run is one. The garage names them MenuScript::CarIndex and
// MenuScript::TrackIndex; they live here, below both scenes' components, so the race never reaches into the menu.
namespace cs {

struct GarageChoice {
    static inline int carIndex = 0;     // 0..6, the car the track scene spawns
    static inline int trackIndex = 0;   // 0..7
    static inline int careerLevel = 0;  // the story map's level the run plays (1..), 0 for a plain run
};

}  // namespace cs

#pragma once
// The garage's standing choices: the car on display and the track chosen. The garage names them MenuScript::CarIndex
// and MenuScript::TrackIndex. A run launched from a menu gets them as a RunSetup; only the menus and the scene
// registration read them here, for a scene loaded with none (menu/run_choice.h).
namespace cs {

struct GarageChoice {
    static inline int carIndex = 0;    // 0..6, the car on display
    static inline int trackIndex = 0;  // 0..7
};

}  // namespace cs

#pragma once
// RunSetup: what a run is, handed by the menu that launches it to the track scene through
// the scene load (SceneBuilder::argument): the car it drives, the track, the mode and the
// story map's level. The track scene gives it to the run's manager, which hands it on when
// the run restarts. A scene loaded with none (the command line's --scene, a script's scene,
// the pause menu's restart) is given the menus' standing choices instead (menu/run_choice.h).
//
// The car's upgrades need no field: its own loader reads the car's stored levels by the
// car index, in the garage and on the track alike.
namespace cs {

struct RunSetup {
    int car = 0;          // car index, in garage order (0..6)
    int track = -1;       // the garage's track (0..7) the scene plays; -1 for a level scene
    int mode = 0;         // 1..3; 0 runs the mode "TrackMode" holds when the run starts
    int careerLevel = 0;  // the story map's level (1..), 0 for a plain run
};

}  // namespace cs

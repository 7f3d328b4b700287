#pragma once
// The HUD and panels of a track scene: combo, multiplier and run total, countdown,
// speedometer, pause button and panel, the in-race control panel, slow motion, the
// on-screen driving controls, the result panel with its four exits and the loading screen,
// with every text in both languages. Wires them into the race components.
#include "engine/scene.h"

namespace cs {

class PlayManager;
class PauseMenu;
class ChaseCamera;
class LanguageGameTrack;
class controls;

struct RaceHudTargets {
    PlayManager* manager = nullptr;
    PauseMenu* pause = nullptr;
    ChaseCamera* camera = nullptr;
    LanguageGameTrack* language = nullptr;
};

// Builds the HUD under a new "Canvas" object and fills the fields of the targets.
void BuildRaceHud(Scene& scene, const RaceHudTargets& targets);

// The on-screen driving buttons (gas, brake, left, right, handbrake, camera) and the
// steering wheel, in a group "mobile_buttons" under `canvas`, shown when the scene starts.
controls& BuildDrivingControls(Scene& scene, GameObject& canvas);

// The on-screen driving controls of every car template point at the HUD's buttons.
void BindDrivingControls(Scene& scene, GameObject& carTemplate);

}  // namespace cs

#include "race/pause_menu.h"

#include "common/profile_keys.h"
#include "core/input.h"
#include "core/time.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "race/play_manager.h"
#include "store/profile_store.h"
#include "vehicle/chase_camera.h"

namespace cs {

void PauseMenu::Start() {
    profile().WriteInt(keys::Pause, 0);
    // Leaving the window mid-run pauses it, as the pause button would.
    engine().OnFocusLost(Ref<Component>(this), [this] {
        if (pause_panel && !pause_panel->activeInHierarchy()) ShowMenu();
    });
}

void PauseMenu::Update() {
    const bool paused = pause_panel && pause_panel->activeInHierarchy();
    // P, Escape and the pad's pause button step back: out of the in-race settings, out of the
    // pause, or into it while the run is still being driven (the result panel has its own exits).
    const bool back =
        input().GetKeyDown(Key::P) || input().GetKeyDown(Key::Escape) || input().GetPadActionDown(PadAction::Pause);
    if (!back || !pause_panel) return;
    if (options_panel && options_panel->activeInHierarchy()) Back();
    else if (paused) Continue();
    else if (!man || man->result() == PlayManager::RunResult::Open) ShowMenu();
}

void PauseMenu::ShowMenu() {
    if (pause_panel) pause_panel->SetActive(true);
    time().SetTimeScale(kPausedTimeScale);
    if (cam) cam->SetEnabled(false);
    profile().WriteInt(keys::Pause, 1);
}

void PauseMenu::Continue() {
    if (cam) cam->SetEnabled(true);
    profile().WriteInt(keys::Pause, 0);
    if (pause_panel) pause_panel->SetActive(false);
    time().SetTimeScale(1);
}

void PauseMenu::Restart() {
    time().SetTimeScale(1);
    // Scenes outside the build list (the test ground) reload by name.
    if (scene().buildIndex() >= 0) {
        scenes().LoadScene(scene().buildIndex());
    } else {
        scenes().LoadScene(scene().name());
    }
}

void PauseMenu::LevelMenu() {
    time().SetTimeScale(1);
    scenes().LoadScene(0);
}

void PauseMenu::OptionsPanel() {
    if (options_panel) options_panel->SetActive(true);
    if (pause_box) pause_box->SetActive(false);
}

void PauseMenu::Back() {
    if (options_panel) options_panel->SetActive(false);
    if (pause_box) pause_box->SetActive(true);
}

}  // namespace cs

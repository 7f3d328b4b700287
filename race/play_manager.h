#pragma once
// PlayManager: the run on a track. At start-up it spawns the garage's car at the spawn
// point (the respawn point too until a gate is passed), switches on its controller and drift
// scoring and sets up the mode's rules; every
// frame it decides whether the run may be finished (the first three gates passed) and, in
// the timed mode, whether it is lost. It owns the result panel and its four exits, which pay
// the run into the profile and load the next scene in the background.
//
// Modes ("TrackMode"): 0 never ends; 1 no countdown, reward score/5; 2 countdown, reward
// score/2, lost at 0:00; 3 the scene's fixed reward. A lost run earns no money; its drift
// points are paid all the same.
//
// Paying a run also adds the metres its car drove to "distance" and, for a won run, the
// reputation of the win to "ReputationPlayer"; a won story map level is recorded under
// "CareerTrack<level>" = 1. A story map level pays its own win and lose rewards.
//
// A run is decided once: after the win panel has been filled a time-out does not turn it
// into a loss, a lost run cannot be won at the finish, and it is paid exactly once.
#include <string>
#include <vector>

#include "common/run_setup.h"
#include "core/fields.h"
#include "engine/component.h"
#include "engine/scene_manager.h"
#include "engine/ui_types.h"
#include "localization/language_pick.h"
#include "localization/texts.h"

namespace cs {

class Text;
class Slider;

class ChaseCamera;
class RunSummary;
class ScoreDrift;
class Timer;

class PlayManager : public Component {
    CS_COMPONENT(PlayManager)
public:
    enum class RunResult { Open, Won, Lost };

    Ref<GameObject> playerObj;
    RunSetup setup;                            // the run: its car, and what a restart plays again
    std::vector<Ref<GameObject>> player_cars;  // car templates in garage order
    int mode = 0;
    int sceneMode = 0;  // a level scene's own mode, 1..3; 0 reads "TrackMode"
    Ref<ChaseCamera> carCamera;
    std::vector<Ref<GameObject>> triggers;  // gates; the first three count
    Ref<GameObject> target;
    Ref<Text> drift_tex;
    bool complete = false;
    Ref<Text> Mult;
    Ref<GameObject> timer;  // this object: it carries the Timer
    Ref<ScoreDrift> dr;
    Ref<GameObject> panel_reward;
    int money = 0;        // the run's reward, $: what an exit pays
    int fixedReward = 0;  // mode 3's reward, $ (the track's)
    Ref<Text> get_money_text_reward;
    Ref<Text> Base_text_score_reward;
    Ref<Text> title_text;
    Ref<GameObject> rest_win;
    Ref<GameObject> rest_lose;
    Ref<GameObject> accept_win;
    Ref<GameObject> menu_lose;
    Ref<Text> total_text_score;
    Ref<GameObject> timer_g;
    std::vector<Ref<GameObject>> spawnLocations;
    int id_location = 0;
    int trans = 90;  // respawn heading, degrees of yaw (the last gate's)
    Ref<Slider> slider;
    Ref<Text> progressText;
    Ref<GameObject> loading;
    Ref<GameObject> panel_background;
    Ref<GameObject> slider_obj;
    int language = 0;
    LanguageTexts point_drift;
    LanguageTexts earned_cash;
    LanguageTexts lose_title = texts::Pair("hud.you_lose");  // the lost run's title
    Ref<GameObject> drift_point_panel;
    Ref<RunSummary> summary;  // the result panel's further lines (time, stars, best)
    // A story map level: its number (0 for a plain run) and what its win and loss pay, $.
    int careerLevel = 0;
    int careerWinReward = 0;
    int careerLoseReward = 0;
    CS_FIELDS(player_cars, carCamera, triggers, drift_tex, Mult, timer, panel_reward, get_money_text_reward,
              Base_text_score_reward, title_text, rest_win, rest_lose, accept_win, menu_lose, total_text_score, timer_g,
              spawnLocations, slider, progressText, loading, panel_background, slider_obj, drift_point_panel)

    // The manager of the loaded track scene; empty once that scene has gone. Drift scoring
    // reaches the manager through it; every other component holds its own scene's manager (a
    // reference the track builder sets, or the scene's one PlayManager found at start-up), so
    // nothing of a kept-alive or earlier scene ever acts on another scene's run.
    static Ref<PlayManager> man;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Writes the run's report after every Update of the frame (drift scoring banks there).
    void LateUpdate() override;

    void WinReward();
    void LoseReward();
    void AcceptRace();
    void RestartWin();
    void Restart();
    void BackMenu();
    Routine LoadAsync(int SceneIndex);
    // Reloads this scene with the same setup: in the background by build index, or at once by name for a scene
    // outside the build list (a level), which only loads at once.
    void Reload();

    // A gate the car entered: a fall after it faces the car `degrees` of yaw.
    void SetRespawnHeading(int degrees) { trans = degrees; }

    RunResult result() const { return result_; }
    bool paid() const { return paid_; }
    int gatesPassed() const;

private:
    int DrivenCar() const;
    void SpawnCar();
    void SetUpMode();
    Timer* countdown() const;
    void StopCar();
    // Fills the result panel's drift points and money lines and hides the live combo.
    void ShowReward(int score);
    // Pays the run and starts loading `sceneIndex`; false (nothing done) once a run was paid.
    // A negative index reloads this scene.
    bool PayAndLoad(int sceneIndex, bool timeScaleBeforePaying);
    // Whole metres the run's car drove.
    int DrivenMetres() const;
    // The run's fields of --report, as the HUD and the result panel show them.
    void Report();

    Routine Follow(std::shared_ptr<const AsyncLoad> load);

    RunResult result_ = RunResult::Open;
    bool paid_ = false;
    std::shared_ptr<const AsyncLoad> load_;
};

}  // namespace cs

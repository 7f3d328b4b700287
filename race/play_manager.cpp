/*
 * Carries a run from spawning the car to paying it out. Start picks the mode, spawns the car and
 * applies the mode's rules; Update then watches the first three gates and the countdown. WinReward
 * or LoseReward decides result_, settles money and opens the panel. The exits go through
 * PayAndLoad, which writes the pay to the profile and starts the next load. result_ keeps a
 * decided run from flipping, paid_ keeps it from being paid twice, and money must be final before
 * an exit reads it.
 */
#include "race/play_manager.h"

#include <algorithm>
#include <cmath>

#include "common/car_ownership.h"
#include "common/loading_screen.h"
#include "common/profile_keys.h"
#include "common/reputation.h"
#include "core/number_format.h"
#include "core/run_report.h"
#include "core/saturating.h"
#include "core/time.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/ui.h"
#include "profile/shop.h"
#include "race/gate_check.h"
#include "race/respawn_point.h"
#include "race/run_coins.h"
#include "race/run_summary.h"
#include "race/score_drift.h"
#include "race/timer.h"
#include "store/profile_store.h"
#include "vehicle/chase_camera.h"
#include "vehicle/run_stats.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_settings.h"

namespace cs {

Ref<PlayManager> PlayManager::man;

// The manager that woke last replaces an earlier one here.
void PlayManager::Awake() { man = this; }

void PlayManager::Start() {
    VehicleSettings::Instance().controllerType = VehicleSettings::ControllerType::Keyboard;
    language = profile().ReadInt(keys::language, keys::kDefaultLanguage);
    auto inRange = [](int m) { return m >= 1 && m <= 3; };
    // The scene's own mode comes first, then the setup's, then the profile's: with sceneMode 0 and
    // setup.mode 2 the run is timed, whatever "TrackMode" holds.
    mode = inRange(sceneMode) ? sceneMode : inRange(setup.mode) ? setup.mode : profile().ReadInt(keys::TrackMode, 0);
    SpawnCar();
    SetUpMode();
}

// The setup's car when the player owns it (car 0, which the quick race lends everyone,
// always). An index outside the tables (a stale profile, a scene with fewer cars) or a car not
// owned (a scene started by name) gives the first owned car, or car 0 when none is, and the
// log says so.
int PlayManager::DrivenCar() const {
    const int count = static_cast<int>(player_cars.size());
    const int chosen = setup.car;
    // With four templates, a chosen car 5 fails the range test; if the player owns only cars 2 and
    // 3, the loop below then settles on 2.
    if (chosen >= 0 && chosen < count && CarDrivable(profile(), chosen)) return chosen;
    int fallback = 0;
    for (int car = 0; car < count; ++car)
        if (CarOwned(profile(), car)) {
            fallback = car;
            break;
        }
    if (chosen != fallback)
        Log("PlayManager: car " + std::to_string(chosen) + " is not owned; the run drives car " +
            std::to_string(fallback));
    return fallback;
}

void PlayManager::SpawnCar() {
    // DrivenCar gives 0 even for an empty table, so this check has to come before the indexing
    // below.
    if (player_cars.empty() || spawnLocations.empty()) {
        Log("PlayManager: the scene has no car templates or spawn points");
        return;
    }
    const int carIndex = DrivenCar();
    // An id_location outside the list means the first spawn point.
    const int spawnIndex = id_location >= 0 && id_location < static_cast<int>(spawnLocations.size()) ? id_location : 0;
    GameObject* templateCar = player_cars[static_cast<size_t>(carIndex)].get();
    GameObject* spawn = spawnLocations[static_cast<size_t>(spawnIndex)].get();
    if (!templateCar || !spawn) return;
    GameObject& car = scene().Instantiate(*templateCar, spawn->transform.position(), spawn->transform.rotation());
    // Until a gate is passed a fall puts the car back at the start, not where an earlier run
    // left the respawn point.
    StoreRespawnPoint(profile(), spawn->transform.position());
    playerObj = car;
    if (auto* controller = car.Get<VehicleController>()) controller->SetEnabled(true);
    auto* scoring = car.Get<ScoreDrift>();
    if (scoring) {
        scoring->SetEnabled(true);
        scoring->scoreText_drifting = drift_tex;
        scoring->Mult = Mult;
        scoring->total_text_score = total_text_score;
    }
    target = car;
    if (carCamera) carCamera->Follow(car);
    // Stays empty for a car without ScoreDrift; the rewards and the report then use a score of 0.
    dr = scoring;
}

Timer* PlayManager::countdown() const {
    GameObject* holder = timer.get();
    return holder ? holder->Get<Timer>() : nullptr;
}

void PlayManager::SetUpMode() {
    // Mode 3 knows its reward from the start; modes 1 and 2 work theirs out from the score in
    // WinReward.
    money = mode == 3 ? fixedReward : 0;
    Timer* clock = countdown();
    // Modes 0 and 3 match neither branch and keep the clock and its display as the scene set them.
    if (mode == 2) {
        if (clock) clock->SetEnabled(true);
        if (timer_g) timer_g->SetActive(true);
    } else if (mode == 1) {
        if (clock) clock->SetEnabled(false);
        if (timer_g) timer_g->SetActive(false);
    }
}

void PlayManager::Update() {
    // A track with fewer than three gates never sets complete here, and Finish ignores the car
    // until it is set. Once true, it is not cleared again in this class.
    if (mode >= 1 && mode <= 3 && triggers.size() >= 3) {
        bool allPassed = true;
        for (size_t i = 0; i < 3; ++i) {
            GameObject* gate = triggers[i].get();
            auto* checkpoint = gate ? gate->Get<GateCheck>() : nullptr;
            if (!checkpoint || !checkpoint->check) allPassed = false;
        }
        if (allPassed) complete = true;
    }
    if (mode == 2) {
        // While the clock stays at zero this calls LoseReward again each frame, so the steps in
        // there must bear repeating.
        if (const Timer* clock = countdown(); clock && clock->minutes <= 0 && clock->seconds <= 0) LoseReward();
    }
}

void PlayManager::LateUpdate() { Report(); }

// Counts the whole list, so the report can show more than the three gates that complete needs.
int PlayManager::gatesPassed() const {
    int passed = 0;
    for (const auto& gate : triggers)
        if (GameObject* g = gate.get())
            if (auto* checkpoint = g->Get<GateCheck>(); checkpoint && checkpoint->check) ++passed;
    return passed;
}

void PlayManager::StopCar() {
    GameObject* car = playerObj.get();
    auto* controller = car ? car->Get<VehicleController>() : nullptr;
    if (!controller) return;
    // This also ends a burning boost, as Nitrous::FixedUpdate stops once the car cannot be
    // controlled.
    controller->canControl = false;
    controller->engineRunning = false;
    controller->SetCurrentSpeed(0);
}

void PlayManager::WinReward() {
    if (result_ == RunResult::Lost) return;
    result_ = RunResult::Won;
    if (panel_reward) panel_reward->SetActive(true);
    if (rest_win) rest_win->SetActive(true);
    if (accept_win) accept_win->SetActive(true);
    const int score = dr ? dr->score_total : 0;
    // Whole-number division drops the rest: a score of 1234 pays 246 in mode 1 and 617 in mode 2.
    // Mode 3 keeps the amount from SetUpMode.
    if (mode == 1) money = score / 5;
    if (mode == 2) money = score / 2;
    // A story level's pay replaces the mode's, so it comes after those lines and before
    // ShowReward, which prints money.
    if (careerLevel > 0) money = careerWinReward;
    ShowReward(score);
    if (summary) summary->Fill(dr.get(), true, mode, language);
    StopCar();
    Report();  // the finish decides the run in a routine, after this frame's LateUpdate
}

void PlayManager::LoseReward() {
    if (result_ == RunResult::Won) return;
    result_ = RunResult::Lost;
    // Overwrites the reward mode 3 was given at the start, so a loss outside the story map earns
    // nothing.
    money = careerLevel > 0 ? careerLoseReward : 0;
    if (panel_reward) panel_reward->SetActive(true);
    if (title_text) title_text->text = PickLanguage(lose_title, language);
    if (rest_lose) rest_lose->SetActive(true);
    if (menu_lose) menu_lose->SetActive(true);
    ShowReward(dr ? dr->score_total : 0);
    if (summary) summary->Fill(dr.get(), false, mode, language);
    StopCar();
    Report();
}

void PlayManager::ShowReward(int score) {
    // The live combo would stand over the panel's box; a decided run shows no combo.
    if (drift_point_panel) drift_point_panel->SetActive(false);
    if (Base_text_score_reward)
        Base_text_score_reward->text = PickLanguage(point_drift, language) + " " + FormatCount(score, language);
    if (get_money_text_reward)
        get_money_text_reward->text = PickLanguage(earned_cash, language) + " " + FormatMoney(money, language);
}

bool PlayManager::PayAndLoad(int sceneIndex, bool timeScaleBeforePaying) {
    if (paid_) return false;
    // Set before the load starts: it may run in the background with the panel still up, and a
    // second press must not pay again.
    paid_ = true;
    if (timeScaleBeforePaying) time().SetTimeScale(1);
    // The run's whole pay is one batch: a crash never leaves it paid in part.
    const int score = dr ? dr->score_total : 0;
    ShopOffer pay = Reward(
        {{keys::TotalMoney, money, true}, {keys::drift_points, score, true}, {keys::distance, DrivenMetres(), true}});
    // Coins are paid for a lost run too; reputation and the story mark below need a win.
    if (const auto* coins = gameObject().Get<RunCoins>())
        pay.grants.push_back({keys::TotalCoins, coins->collected, true});
    if (result_ == RunResult::Won) {
        pay.grants.push_back({keys::ReputationPlayer, Reputation::OfWin(score), true});
        if (careerLevel > 0) pay.grants.push_back({keys::CareerTrack(careerLevel), 1});
    }
    Buy(profile(), pay);
    if (sceneIndex >= 0) StartRoutine(LoadAsync(sceneIndex));
    else Reload();
    // Finish leaves the world at a hundredth of its speed, so both paths restore it: the menu
    // exits before paying, the restarts here, after the load has been started.
    if (!timeScaleBeforePaying) time().SetTimeScale(1);
    return true;
}

int PlayManager::DrivenMetres() const {
    GameObject* car = playerObj.get();
    const RunStats* stats = car ? car->Get<RunStats>() : nullptr;
    if (!stats) return 0;
    // Clamped before the cast, because a double outside the range of int has no defined result:
    // 1234.9 m gives 1234, and longer drives stop at 2,000,000,000.
    return static_cast<int>(std::clamp(std::floor(stats->distanceMetres()), 0.0, 2.0e9));
}

void PlayManager::AcceptRace() { PayAndLoad(0, true); }
void PlayManager::BackMenu() { PayAndLoad(0, true); }
void PlayManager::RestartWin() { PayAndLoad(-1, false); }
void PlayManager::Restart() { PayAndLoad(-1, false); }

Routine PlayManager::LoadAsync(int SceneIndex) { return Follow(engine().scenes().LoadSceneAsync(SceneIndex)); }

Routine PlayManager::Follow(std::shared_ptr<const AsyncLoad> load) {
    load_ = std::move(load);
    // Passes load_, since the parameter is empty after the move.
    return FollowLoad(LoadingScreen::Of(*this), load_);
}

void PlayManager::Reload() {
    // Handing setup on keeps the restart on the same car and mode, which DrivenCar and Start read
    // from it.
    if (scene().buildIndex() >= 0) StartRoutine(Follow(engine().scenes().LoadSceneAsync(scene().buildIndex(), setup)));
    else engine().scenes().LoadScene(scene().name(), setup);
}

// Only reads the run's state, so the extra calls from WinReward and LoseReward just refresh the
// same keys.
void PlayManager::Report() {
    RunReport& report = Component::report();
    report.Set("score_total", dr ? dr->score_total : 0);
    report.Set("money", money);
    if (result_ == RunResult::Won) report.Set("result", "win");
    else if (result_ == RunResult::Lost) report.Set("result", "lose");
    else report.SetEmpty("result");
    report.Set("gates_passed", gatesPassed());
    report.Set("best_combo", dr ? dr->best_combo : 0);
}

}  // namespace cs

/*
 * Builds a drift combo frame by frame and adds it to the run total once the drifting has stopped
 * for long enough. Update sends each unpaused frame to DriftingFrame, which grows the combo and
 * rewinds comboOut, or to QuietFrame, which runs comboOut down and then clears isdrifting. That
 * flag decides whether Update calls Bank. Points and multiplier stay apart until then, so the last
 * multiplier reached applies to the whole combo. A wall hit or the finish line ends a combo
 * without banking it.
 */
#include "race/score_drift.h"

#include <cmath>

#include "common/profile_keys.h"
#include "common/tags.h"
#include "core/number_format.h"
#include "core/saturating.h"
#include "core/time.h"
#include "engine/collision.h"
#include "engine/ui.h"
#include "race/play_manager.h"
#include "store/profile_store.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_settings.h"

namespace cs {

int ScoreDrift::LadderMultiplier(float s, int current) {
    struct Rung {
        float from, to;
        int multiplier;
    };
    // Both ends of a rung belong to it. A combo climbing from 500 to 503 is in a gap and keeps its
    // 2; at 505 it gets 3.
    static constexpr Rung kLadder[] = {
        {300, 500, 2},      {505, 800, 3},      {805, 1200, 4},     {1205, 1800, 5},  {1805, 2300, 6},
        {2305, 3000, 7},    {3005, 4000, 8},    {4005, 5500, 9},    {5505, 8000, 10}, {8005, 15000, 11},
        {15005, 25000, 12}, {25005, 40000, 13}, {40005, 70000, 14},
    };
    if (s < 100) return 1;
    for (const Rung& rung : kLadder)
        if (s >= rung.from && s <= rung.to) return rung.multiplier;
    if (s >= 70005) return 15;
    return current;  // 100..300 and the gaps between rungs keep the multiplier
}

VehicleController* ScoreDrift::controller() const {
    if (GameObject* car = vehicle.get()) return car->Get<VehicleController>();
    return gameObject().Get<VehicleController>();
}

bool ScoreDrift::DriftingNow() const {
    const VehicleController* car = controller();
    return car && car->isDrifting();
}

void ScoreDrift::Start() {
    isdrifting = false;
    score_drift = 0;
    point = 1.5f;
    man = PlayManager::man;
    language_ = profile().ReadInt(keys::language, keys::kDefaultLanguage);
    ShowTotal();
    VehicleSettings::Instance().behavior = VehicleSettings::Behavior::Drift;
    VehicleSettings::Instance().controllerType = VehicleSettings::ControllerType::Mobile;
    if (Mult) Mult->SetEnabled(true);
    if (VehicleController* car = controller()) car->driveType = DriveType::RearWheel;
}

void ScoreDrift::Update() {
    VehicleSettings::Instance().controllerType = VehicleSettings::ControllerType::Mobile;
    pause = profile().ReadInt(keys::Pause, 0);
    // Leaving here freezes the grace time as well as the points, so a pause cannot bank a combo.
    if (pause != 0) return;
    if (DriftingNow()) {
        DriftingFrame();
    } else {
        QuietFrame();
    }
    // Runs on every unpaused frame without a live combo. After the first, the points are zero, so
    // it adds nothing and just redraws the total.
    if (!isdrifting) Bank();
}

void ScoreDrift::DriftingFrame() {
    ShowComboPanel(true);
    isdrifting = true;
    lost_ = false;
    comboOut = 2;
    // With the default factor this is 1.5 * 1.5 = 2.25 points a frame, or 135 a second.
    score_drift += point * drift_factor;  // per frame: the frame rate is fixed at 60
    MultiDrift = LadderMultiplier(score_drift, MultiDrift);
    if (Mult)
        Mult->text =
            texts::Fill(PickLanguage(multiplier_str, language_), {{"multiplier", FormatCount(MultiDrift, language_)}});
    score_drifting = static_cast<int>(std::floor(score_drift));
    if (scoreText_drifting) scoreText_drifting->text = "+ " + FormatCount(score_drifting, language_);
}

void ScoreDrift::QuietFrame() {
    // A lost combo's box leaves with its pop, on the pop's clock; a live one after its grace.
    comboOut -= lost_ ? time().unscaledDeltaTime() : time().deltaTime();
    if (comboOut > 0) return;
    lost_ = false;
    // Must come before Bank, which zeroes the points: the box closes on the combo's final figure.
    if (scoreText_drifting) scoreText_drifting->text = "+ " + FormatCount(score_drifting, language_);
    if (Mult) Mult->text.clear();
    isdrifting = false;
    ShowComboPanel(false);
}

void ScoreDrift::Bank() {
    // Multiplied in 64 bits because 200,000,000 points times 15 is past the int range; the result
    // is then capped, not wrapped.
    const int64_t combo = static_cast<int64_t>(score_drifting) * MultiDrift;
    const int32_t banked = combo > INT32_MAX ? INT32_MAX : static_cast<int32_t>(combo);
    if (banked > best_combo) {
        best_combo = banked;
        best_multiplier = MultiDrift;
    }
    score_total = SaturatingAdd(score_total, banked);
    ShowTotal();
    score_drifting = 0;
    score_drift = 0;
    MultiDrift = 1;
}

void ScoreDrift::ShowTotal() {
    if (!total_text_score) return;
    // Shown every frame no drift runs: built in a kept string and copied into the text's own
    // room, so the frame allocates nothing.
    totalShown_.assign(PickLanguage(total_str, language_));
    totalShown_ += FormatCount(score_total, language_);
    total_text_score->text = totalShown_;
}

void ScoreDrift::StopAtFinish() {
    // isdrifting stays true through the grace time, so a combo waiting to be banked still counts
    // as live here.
    const int64_t live = isdrifting ? static_cast<int64_t>(score_drifting) * MultiDrift : 0;
    unbankedAtFinish = live > INT32_MAX ? INT32_MAX : static_cast<int32_t>(live);
    SetEnabled(false);
}

void ScoreDrift::OnCollisionEnter(Collision& collision) {
    // The enabled check keeps a wall touched after StopAtFinish from counting as a loss.
    if (!isActiveAndEnabled() || !collision.gameObject || collision.gameObject->tag != tags::Wall) return;
    const int64_t live = static_cast<int64_t>(score_drifting) * MultiDrift;
    // A hit with no whole points to lose is not counted and leaves the box's clock alone.
    if (live > 0) {
        ++wallLosses;
        lastWallLoss = live > INT32_MAX ? INT32_MAX : static_cast<int32_t>(live);
        lost_ = true;
        comboOut = kLostComboSeconds;
    }
    // With the flag and the points cleared together, the Bank call that follows in Update has
    // nothing to add.
    isdrifting = false;
    score_drifting = 0;
    score_drift = 0;
    MultiDrift = 1;
}

void ScoreDrift::ShowComboPanel(bool shown) {
    if (!man) return;
    const bool open = man->result() == PlayManager::RunResult::Open;  // else the result panel is up
    if (GameObject* panel = man->drift_point_panel.get()) panel->SetActive(shown && open);
}

}  // namespace cs

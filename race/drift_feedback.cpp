/*
 * Turns changes in the drift scoring into short HUD messages by comparing its counters, once a
 * frame, with the values kept from the frame before. Show restarts a message, Animate ages it
 * until it hides, and UpdateGauge redraws the live readings. Start must come first, since it binds
 * the pops to their texts and saves the sizes and the rectangle the animations begin from. Once
 * the run has a result, the messages and gauge are hidden and the counters are left unread.
 */
#include "race/drift_feedback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "common/profile_keys.h"
#include "core/display_options.h"
#include "core/number_format.h"
#include "core/time.h"
#include "engine/rigidbody.h"
#include "engine/ui.h"
#include "race/play_manager.h"
#include "race/score_drift.h"
#include "store/profile_store.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

namespace {

// Ease-out: quick at first, settling at the end.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

// Scales the colour's own alpha, so a translucent palette colour keeps its proportion while
// fading.
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

Vec2 Lerp2(Vec2 a, Vec2 b, float t) { return {LerpF(a.x, b.x, t), LerpF(a.y, b.y, t)}; }

}  // namespace

void DriftFeedback::Start() {
    man_ = scene().FindObjectOfType<PlayManager>();
    // The same fallback as the track's language table, so the gauge and the speedometer agree
    // on a profile that has no language yet (a track started straight from the command line).
    language_ = profile().ReadInt(keys::language, keys::kDefaultLanguage);
    const std::tuple<Pop*, Ref<Text>, PaletteRole> pops[] = {{&rung_, rung_pop, PaletteRole::ComboBuilding},
                                                             {&lost_, combo_lost_pop, PaletteRole::ComboLost},
                                                             {&banked_, banked_pop, PaletteRole::ComboBanked}};
    for (auto [pop, text, role] : pops) {
        pop->text = text;
        pop->role = role;
        if (Text* t = text.get()) {
            // Animate overwrites the text's size, so the designed one is kept here as the base for
            // each showing.
            pop->fontSize = t->fontSize;
            t->gameObject().SetActive(false);
        }
    }
    if (Text* t = banked_pop.get()) bankedFrom_ = t->rect;
    if (GameObject* gauge = drift_gauge.get()) gauge->SetActive(false);
}

void DriftFeedback::Show(Pop& pop, const std::string& text) {
    Text* t = pop.text.get();
    if (!t) return;
    t->text = text;
    t->color = RoleColor(pop.role, display().palette);
    // Age zero hands the pop to Animate; a pop still on screen starts over with the new text.
    pop.age = 0;
    t->gameObject().SetActive(true);
}

void DriftFeedback::Animate(Pop& pop, float dt, bool flies) {
    Text* t = pop.text.get();
    if (!t || pop.age < 0) return;
    pop.age += dt;
    const float life = flies ? kFlightSeconds : kPopSeconds;
    // The colour is looked up each frame, so a palette change also reaches a pop already showing.
    const Color color = RoleColor(pop.role, display().palette);
    const float k = std::min(pop.age / life, 1.0f);
    if (k >= 1) {
        pop.age = -1;
        t->gameObject().SetActive(false);
        return;
    }
    if (flies) {
        // From the combo panel to the run total in the top-left corner, shrinking as it goes.
        const float e = EaseOut(k);
        // Both anchors move as one point. Halfway through the flight e is 0.75, so the text has
        // covered three quarters of the path, at about 66% of its size and 85% of its alpha.
        t->rect.anchorMin = t->rect.anchorMax = Lerp2(bankedFrom_.anchorMin, Vec2{0, 0}, e);
        t->rect.offset = Lerp2(bankedFrom_.offset, Vec2{250, 40}, e);
        t->fontSize = pop.fontSize * (1 - 0.45f * e);
        t->color = WithAlpha(color, 1 - 0.6f * k * k);
        return;
    }
    // A pop: starts large, settles to its size, fades over its last third.
    t->fontSize = pop.fontSize * (1 + 0.35f * std::max(0.0f, 1 - k * 6));
    // The enlargement is gone after a sixth of the life. The fade starts from full alpha at 0.66,
    // so there is no visible step, and reaches half at 0.83.
    t->color = WithAlpha(color, k < 0.66f ? 1 : (1 - k) / 0.34f);
}

void DriftFeedback::UpdateGauge(const ScoreDrift& scoring) {
    GameObject* gauge = drift_gauge.get();
    if (!gauge) return;
    // Without an assigned vehicle, the scoring's own object is taken as the car.
    const GameObject* carObject = scoring.vehicle ? scoring.vehicle.get() : &scoring.gameObject();
    const VehicleController* car = carObject ? carObject->Get<VehicleController>() : nullptr;
    const bool shown = scoring.isdrifting && car;
    gauge->SetActive(shown);
    if (!shown) return;
    const float angle = std::fabs(car->driftAngleDeg());
    const Rigidbody* body = car->body.get();
    // Vertical speed is left out so that a fall does not raise the reading; 20 m/s along the
    // ground shows as 72.
    const float kmh =
        body ? Vec3{body->velocity().x, 0, body->velocity().z}.length() * 3.6f : std::fabs(car->currentSpeed());
    // The bar stops at full beyond kGaugeFullDeg, while the text still gives the actual angle.
    if (Image* fill = angle_fill.get()) fill->fillAmount = std::clamp(angle / kGaugeFullDeg, 0.0f, 1.0f);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f\u00b0", static_cast<double>(angle));
    if (Text* t = angle_text.get()) t->text = buffer;
    std::snprintf(buffer, sizeof buffer, "%.0f ", static_cast<double>(kmh));
    if (Text* t = gauge_speed_text.get()) t->text = buffer + PickLanguage(kmh_str, language_);
}

void DriftFeedback::LateUpdate() {
    // Unscaled time keeps the pops at their real length when the game's time is slowed.
    const float dt = time().unscaledDeltaTime();
    Animate(rung_, dt, false);
    Animate(lost_, dt, false);
    Animate(banked_, dt, true);
    const PlayManager* manager = man_.get();
    const ScoreDrift* scoring = manager ? manager->dr.get() : nullptr;
    if (!scoring) return;
    if (manager->result() != PlayManager::RunResult::Open) {
        // The result panel stands alone: nothing of the drive is drawn over it.
        for (Pop* pop : {&rung_, &lost_, &banked_}) {
            pop->age = -1;
            if (Text* t = pop->text.get()) t->gameObject().SetActive(false);
        }
        if (GameObject* gauge = drift_gauge.get()) gauge->SetActive(false);
        return;
    }
    // Only a rise pops. A fall just lowers the remembered value, so the next combo announces its
    // rungs again; a jump from 1 to 3 within one frame shows only the 3.
    if (scoring->MultiDrift > lastMultiplier_ && scoring->MultiDrift >= 2)
        Show(rung_, texts::Fill(PickLanguage(rung_str, language_),
                                {{"multiplier", FormatCount(scoring->MultiDrift, language_)}}));
    lastMultiplier_ = scoring->MultiDrift;
    // The latch is needed because the value may stay positive over many frames, and each Show
    // would restart the pop.
    if (scoring->unbankedAtFinish > 0 && !finishShown_) {
        finishShown_ = true;
        Show(lost_,
             PickLanguage(combo_unbanked_str, language_) + "  -" + FormatCount(scoring->unbankedAtFinish, language_));
    }
    // Comparing the count of losses rather than the points lets two equal losses both show. This
    // pop shares its text with the finish message and replaces it if both come in one frame.
    if (scoring->wallLosses != lastLosses_) {
        lastLosses_ = scoring->wallLosses;
        Show(lost_, PickLanguage(combo_lost_str, language_) + "  -" + FormatCount(scoring->lastWallLoss, language_));
    }
    if (scoring->score_total > lastTotal_) {
        // Shows the gain, not the total: going from 500 to 720 gives +220.
        Show(banked_, "+" + FormatCount(scoring->score_total - lastTotal_, language_));
        // Animate has already run this frame, so without this reset the new text would appear for
        // a frame where the last flight left it.
        if (Text* t = banked_.text.get()) t->rect = bankedFrom_;
    }
    lastTotal_ = scoring->score_total;
    UpdateGauge(*scoring);
}

}  // namespace cs

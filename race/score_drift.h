#pragma once
// ScoreDrift: turns the car's drifting-now state into points. While the car drifts a combo
// grows every frame and climbs the multiplier ladder; two seconds of game time without a
// drift bank it, multiplied, into score_total. A wall hit throws the live combo away, and
// while "Pause" is 1 the combo neither grows nor expires.
#include <string>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"
#include "localization/language_pick.h"
#include "localization/texts.h"

namespace cs {

class Text;

class PlayManager;
class VehicleController;

class ScoreDrift : public Component {
    CS_COMPONENT(ScoreDrift)
public:
    Ref<GameObject> vehicle;  // the car; its VehicleController is read
    float point = 1.5f;       // points per frame before the factor (set at start-up)
    int score_total = 0;      // run total of banked points
    Ref<Text> total_text_score;
    int score_drifting = 0;  // whole points of the live combo
    Ref<Text> scoreText_drifting;
    float score_drift = 0;  // live combo score
    int MultiDrift = 1;     // live multiplier, 1..15
    float drift_factor = 1.5f;
    Ref<Text> Mult;
    int pause = 0;            // copy of "Pause"
    bool isdrifting = false;  // a combo is live
    float comboOut = 0;       // game seconds left before the live combo is banked
    Ref<PlayManager> man;
    CS_FIELDS(vehicle, total_text_score, scoreText_drifting, Mult, man)
    LanguageTexts total_str = texts::Pair("hud.drift_points_total");  // followed by score_total
    LanguageTexts multiplier_str = texts::Pair("hud.multiplier");     // " X{multiplier}"

    // Largest combo banked this run, after its multiplier (for the run report).
    int best_combo = 0;
    int best_multiplier = 1;  // its multiplier
    // Live combos a wall threw away this run, and the points (after the multiplier) the last
    // one would have banked: the HUD says so.
    int wallLosses = 0;
    int lastWallLoss = 0;
    // The live combo (after its multiplier) the finish line stopped before it could bank: it
    // is not banked, and the HUD says so. 0 when none was live.
    int unbankedAtFinish = 0;

    // A lost live combo's box stays as long as the HUD's "combo lost" pop (real seconds), then
    // clears: the points it showed are gone.
    static constexpr float kLostComboSeconds = 1.1f;

    // Called by the finish line as it stops the scoring: notes the live combo, banks nothing.
    void StopAtFinish();

    // The multiplier the ladder gives a live combo score, or `current` in its gaps.
    static int LadderMultiplier(float comboScore, int current);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(Collision& collision) override;

protected:
    // The controller's drifting-now state; a test fixture scripts it.
    virtual bool DriftingNow() const;

private:
    VehicleController* controller() const;
    void DriftingFrame();
    void QuietFrame();
    void Bank();
    void ShowComboPanel(bool shown);
    void ShowTotal();

    int language_ = kDefaultLanguage;
    bool lost_ = false;  // the box shows a combo a wall threw away
    std::string totalShown_;
};

}  // namespace cs

#pragma once
// DriftFeedback: what the HUD says while the player drifts, beside the combo panel the drift
// scoring drives: a pop for each multiplier rung the live combo reaches ("x3!"), a "combo
// lost" pop with the points a wall hit threw away, a "combo not banked" pop with the points of
// a combo still live at the finish line, a banked combo flying from the combo panel
// into the run total, and a gauge of the slide's angle and the car's speed while drifting.
// It only reads the run's drift scoring and car (through its scene's one race manager, found
// at start-up); it changes nothing of the run. The pops take their colours from the palette (common/palette.h):
// building, banked, lost.
#include "common/palette.h"
#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"
#include "localization/language_pick.h"
#include "localization/texts.h"
#include "race/score_drift.h"

namespace cs {

class PlayManager;
class Image;
class Text;
class VehicleController;

class DriftFeedback : public Component {
    CS_COMPONENT(DriftFeedback)
public:
    Ref<Text> rung_pop;           // "x3!" ("×3!" in Russian)
    Ref<Text> combo_lost_pop;     // "Combo lost  -240"
    Ref<Text> banked_pop;         // "+720", flying to the total
    Ref<GameObject> drift_gauge;  // shown while the combo is live
    Ref<Image> angle_fill;        // the slide's angle as a share of kGaugeFullDeg
    Ref<Text> angle_text;         // "42°"
    Ref<Text> gauge_speed_text;   // "87 km/h"
    CS_FIELDS(rung_pop, combo_lost_pop, banked_pop, drift_gauge, angle_fill, angle_text, gauge_speed_text)
    LanguageTexts rung_str = texts::Pair("drift.rung");
    LanguageTexts combo_lost_str = texts::Pair("drift.combo_lost");
    LanguageTexts combo_unbanked_str = texts::Pair("drift.combo_not_banked");
    LanguageTexts kmh_str = texts::Pair("common.kmh");

    // How long a pop shows, real seconds: as long as a lost combo's box stays.
    static constexpr float kPopSeconds = ScoreDrift::kLostComboSeconds;
    static constexpr float kFlightSeconds = 0.7f;  // a banked combo's flight to the total
    static constexpr float kGaugeFullDeg = 90;     // a full angle bar

    void Start() override;
    void LateUpdate() override;  // after the drift scoring has run this frame

private:
    struct Pop {
        Ref<Text> text;
        PaletteRole role = PaletteRole::ComboBuilding;  // its colour, in the palette of the moment
        float age = -1;                                 // seconds since shown; < 0 when hidden
        float fontSize = 0;
    };
    void Show(Pop& pop, const std::string& text);
    void Animate(Pop& pop, float dt, bool flies);
    void UpdateGauge(const ScoreDrift& scoring);

    Ref<PlayManager> man_;
    Pop rung_, lost_, banked_;
    int language_ = 1;
    int lastMultiplier_ = 1;
    int lastLosses_ = 0;
    bool finishShown_ = false;
    int lastTotal_ = 0;
    UiRect bankedFrom_;
};

}  // namespace cs

#pragma once
// RunSummary: the result panel's lines beside the score and the money: the run's time, its
// best combo and multiplier, its share of time spent drifting, a rating of one to three stars
// from the track's own score thresholds, and whether a won run beat the player's best on this
// track and mode (kept in the profile; a loss never sets a best). The race manager fills it
// once when the run is decided.
#include <array>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"
#include "localization/language_pick.h"
#include "localization/texts.h"

namespace cs {

class Text;

class ScoreDrift;

class RunSummary : public Component {
    CS_COMPONENT(RunSummary)
public:
    int track = 1;                    // the track's number, 1..8, for its best
    std::array<int, 3> starScores{};  // score for one, two and three stars (rising)
    Ref<Text> stars_text;             // "★★☆"
    Ref<Text> run_time_text;          // "Time  1:23.4"
    Ref<Text> drift_share_text;       // "Drifting  34%"
    Ref<Text> best_combo_text;        // "Best combo  2410 (x6)"
    Ref<Text> personal_best_text;     // "New best!" or "Best  12345"
    CS_FIELDS(stars_text, run_time_text, drift_share_text, best_combo_text, personal_best_text)
    LanguageTexts time_str = texts::Pair("common.time");
    LanguageTexts drifting_str = texts::Pair("summary.drifting");
    LanguageTexts best_combo_str = texts::Pair("summary.best_combo");
    LanguageTexts combo_figure_str = texts::Pair("summary.combo_figure");  // "{points} (x{multiplier})"
    LanguageTexts new_best_str = texts::Pair("summary.new_best");
    LanguageTexts best_str = texts::Pair("summary.best");

    void Start() override;
    // The run is decided: won tells whether it may set a best.
    void Fill(const ScoreDrift* scoring, bool won, int mode, int language);

    // Stars a score earns: 0..3 (the thresholds need not be set; an unset one is never met).
    int StarsFor(int score) const;
    static std::string FormatTime(double seconds);  // "1:23.4"

private:
    double startTime_ = 0;
    bool filled_ = false;
};

}  // namespace cs

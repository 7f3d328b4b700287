/*
 * Writes the result panel's lines from the run's clock, its scoring and the profile. Start notes
 * the time, and Fill measures the run from it, takes score and combo from the scoring component
 * and drift time from the car's RunStats. The stored best is compared last and raised only by a
 * won run.
 */
#include "race/run_summary.h"

#include <cmath>
#include <cstdio>

#include "common/profile_keys.h"
#include "core/number_format.h"
#include "core/time.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "race/score_drift.h"
#include "store/profile_store.h"
#include "vehicle/run_stats.h"

namespace cs {

namespace {

void Set(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get()) t->text = value;
}

}  // namespace

void RunSummary::Start() { startTime_ = time().time(); }

int RunSummary::StarsFor(int score) const {
    int stars = 0;
    // Counts the thresholds met, so their order does not matter: 2500 against 1000, 2000 and 3000
    // gives two stars.
    for (int threshold : starScores)
        if (threshold > 0 && score >= threshold) ++stars;
    return stars;
}

std::string RunSummary::FormatTime(double seconds) {
    const double clamped = std::max(0.0, seconds);
    // Tenths are cut, not rounded, and the tiny addition keeps 83.4 s from falling to 833 tenths.
    // 834 tenths then split into 1 minute, 23 seconds and 4: "1:23.4".
    const int tenths = static_cast<int>(std::floor(clamped * 10 + 1e-6));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
    return buffer;
}

void RunSummary::Fill(const ScoreDrift* scoring, bool won, int mode, int language) {
    // A second call would find the best already raised and replace the new-best line with the
    // plain one.
    if (filled_) return;
    filled_ = true;
    const double seconds = time().time() - startTime_;
    const int score = scoring ? scoring->score_total : 0;

    const int stars = won ? StarsFor(score) : 0;
    std::string row;
    for (int i = 0; i < 3; ++i) row += i < stars ? "\u2605" : "\u2606";
    Set(stars_text, row);
    Set(run_time_text, PickLanguage(time_str, language) + "  " + FormatTime(seconds));

    const RunStats* stats = nullptr;
    if (scoring) {
        const GameObject* car = scoring->vehicle ? scoring->vehicle.get() : &scoring->gameObject();
        stats = car ? car->Get<RunStats>() : nullptr;
    }
    // A run of no length gives 0 instead of a division by zero.
    const double share = stats && seconds > 0 ? std::min(1.0, stats->driftSeconds() / seconds) : 0;
    Set(drift_share_text, PickLanguage(drifting_str, language) + "  " + std::to_string(std::lround(share * 100)) + "%");
    const int combo = scoring ? scoring->best_combo : 0;
    const int multiplier = scoring ? scoring->best_multiplier : 1;
    Set(best_combo_text,
        PickLanguage(best_combo_str, language) + "  " +
            texts::Fill(PickLanguage(combo_figure_str, language),
                        {{"points", FormatCount(combo, language)}, {"multiplier", FormatCount(multiplier, language)}}));

    const std::string key = keys::BestScore(track, mode);
    const int best = profile().ReadInt(key, 0);
    // Equalling the best does not count as a new one.
    if (won && score > best) {
        profile().WriteInt(key, score);
        Set(personal_best_text, PickLanguage(new_best_str, language));
    } else {
        Set(personal_best_text, PickLanguage(best_str, language) + "  " + FormatCount(best, language));
    }
}

}  // namespace cs

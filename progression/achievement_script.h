#pragma once
// AchievementScript: the achievement screen. Three ladders of lifetime progress (drift
// points, metres driven, upgrade levels bought) each pay one rung per press of their claim
// button, in money and keys; a reward panel reports what a press paid. All state is the
// profile's: the component re-reads it every frame and holds only that cache.
//
// Rung n of a ladder with thresholds T and progress v is claimable when its counter is n
// and v >= T[n] (for n = 0 also v >= 1; for n >= 1 also v > T[n-1]). Rung k pays
// money_reward[k] and keys_reward[k] whichever ladder it is on. A counter past the end of
// its thresholds or of the reward arrays pays nothing.
//
// Guard beyond the plain rule: a press pays only while the stored counter still equals the
// cached one, so two presses in one frame (before the cache is refreshed) pay one rung.
// The screen is a row of the menu's screen table, pushed over the garage and popped back.
#include <cstdint>
#include <string>
#include <vector>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"
#include "localization/language_pick.h"

namespace cs {

class Text;
class Slider;

class MenuScript;

class AchievementScript : public Component {
    CS_COMPONENT(AchievementScript)
public:
    // Scene values: thresholds per ladder, rewards per rung.
    std::vector<int> points_drift;     // lifetime drift points, 9 rungs
    std::vector<int> points_distance;  // metres, 5 rungs
    std::vector<int> upgrades_cars;    // upgrade levels bought over all cars, 9 rungs
    std::vector<int> money_reward;
    std::vector<int> keys_reward;

    // The cache, refreshed every frame by UpdateGetInt.
    int drift_point = 0, distance = 0;
    int achieve_driftpoint = 0, achieve_distance = 0, upgrade_car = 0;
    int count_upgrade_car = 0;  // the four upgrade levels of every car, summed
    int start_game = 0;
    int language = 0;
    int carCount = 7;  // cars whose upgrade levels count

    Ref<GameObject> reward_panel;
    Ref<Text> title_txt, money_txt, keys_txt;
    Ref<Text> get_btn_txt, drift_point_title_txt, drift_point_target_txt, distance_title_txt, distance_target_txt;
    // Our own: the upgrade ladder's title, each ladder's progress line and claim mark, and
    // the keys balance.
    Ref<Text> upgrade_title_txt;
    Ref<Text> drift_point_progress_txt, distance_progress_txt, upgrade_progress_txt;
    Ref<Slider> drift_point_bar, distance_bar, upgrade_bar;
    Ref<GameObject> drift_point_ready, distance_ready, upgrade_ready;
    Ref<Text> total_keys_txt;
    Ref<MenuScript> menu;
    Ref<GameObject> achievements_btn;  // the garage's button to the screen
    CS_FIELDS(menu, achievements_btn, reward_panel, title_txt, money_txt, keys_txt, get_btn_txt, drift_point_title_txt,
              drift_point_target_txt, distance_title_txt, distance_target_txt, upgrade_title_txt,
              drift_point_progress_txt, distance_progress_txt, upgrade_progress_txt, drift_point_bar, distance_bar,
              upgrade_bar, drift_point_ready, distance_ready, upgrade_ready, total_keys_txt)

    LanguageTexts get_btn_str, drift_point_title_str, drift_point_target_str, distance_title_str, distance_target_str,
        title_str, upgrade_title_str;
    LanguageTexts done_str;  // the progress line of a ladder whose rungs are all paid
    LanguageFonts font_text;

    void Start() override;
    void Update() override;

    void GetDriftPointReward();
    void GetDriftPointReward_New();
    void GetDistanceReward();
    void GetDistanceReward_New();
    void GetUpgradeCarReward();
    void GetButton();
    // Our own: the garage's achievements button and the screen's way back.
    void ShowAchievements();
    void CloseAchievements();
    // Bound after a claim whose routine leaves the panel as it is: shows the panel when that
    // claim paid.
    void OpenRewardPanel();

    void UpdateFont();
    void UpdateGetInt();
    void ShowPanelReward(int money, int keysPaid);
    void ShowPanelReward_New(int money, int keysPaid);

    enum class Ladder { DriftPoints, Distance, CarUpgrades };
    // The rung a press would pay now, or -1.
    int ClaimableRung(Ladder ladder) const;
    // Whether a press of the ladder's claim button pays now: the garage keeps the button
    // disabled (greyed) until it does.
    bool Claimable(Ladder ladder) const { return start_game == 1 && ClaimableRung(ladder) >= 0; }

private:
    struct Row {
        const std::vector<int>& thresholds;
        int rungs;  // 9, or 5 for distance
        int progress;
        int counter;  // cached
        const char* counterKey;
    };
    Row RowOf(Ladder ladder) const;
    // Pays the ladder's rung when claimable; the amounts paid, or false.
    bool Claim(Ladder ladder, int& money, int& keysPaid);
    uint64_t paidFrame_ = UINT64_MAX;
    void ShowProgress(Ladder ladder, const Ref<Text>& line, const Ref<Slider>& bar, const Ref<GameObject>& ready);
};

}  // namespace cs

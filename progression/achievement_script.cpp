/*
 * Update copies the profile into the cached fields each frame and draws the three ladders from
 * them. The claim routines all go through Claim, which picks the rung from that cache, checks the
 * counter against the profile and pays through the shop. A payment changes only the profile, so
 * the cache and the progress lines follow at the next UpdateGetInt. The paid frame is remembered
 * so that OpenRewardPanel can tell whether a claim has just succeeded.
 */
#include "progression/achievement_script.h"

#include <algorithm>

#include "common/profile_keys.h"
#include "core/number_format.h"
#include "core/time.h"
#include "menu/menu_script.h"
#include "profile/shop.h"
#include "store/profile_store.h"

namespace cs {

namespace {

// An index outside the list gives 0, so callers need no range check of their own; ShowProgress
// relies on this when a ladder has no thresholds and asks for index -1.
int At(const std::vector<int>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : 0;
}

}  // namespace

void AchievementScript::Start() {
    ProfileStore& p = profile();
    // Claims pay only while this key holds 1, so a new profile is given it here; a value already
    // stored is kept.
    if (!p.Contains(keys::start_game)) p.WriteInt(keys::start_game, 1);
    for (const char* key :
         {keys::achieve_driftpoint, keys::achieve_distance, keys::upgrades_cars, keys::earned_money, keys::spend_money})
        if (!p.Contains(key)) p.WriteInt(key, 0);
    UpdateGetInt();
}

void AchievementScript::Update() {
    SetText(get_btn_txt, PickLanguage(get_btn_str, language));
    SetText(drift_point_title_txt, PickLanguage(drift_point_title_str, language));
    SetText(drift_point_target_txt, PickLanguage(drift_point_target_str, language));
    SetText(distance_title_txt, PickLanguage(distance_title_str, language));
    SetText(distance_target_txt, PickLanguage(distance_target_str, language));
    SetText(upgrade_title_txt, PickLanguage(upgrade_title_str, language));
    UpdateFont();
    // Must run before the progress lines, which read the cached counters: after a claim they then
    // show the next rung in this frame.
    UpdateGetInt();
    ShowProgress(Ladder::DriftPoints, drift_point_progress_txt, drift_point_bar, drift_point_ready);
    ShowProgress(Ladder::Distance, distance_progress_txt, distance_bar, distance_ready);
    ShowProgress(Ladder::CarUpgrades, upgrade_progress_txt, upgrade_bar, upgrade_ready);
    SetText(total_keys_txt, FormatCount(profile().ReadInt(keys::TotalKeys, 0), language));
}

// The scene's language component sets this font on every text of the scene each frame;
// here the screen's own texts follow it too, should that component be missing.
void AchievementScript::UpdateFont() {
    if (font_text.empty()) return;
    const Font& font = PickLanguage(font_text, language);
    for (const Ref<Text>* widget : {&get_btn_txt, &drift_point_title_txt, &drift_point_target_txt, &distance_title_txt,
                                    &distance_target_txt, &title_txt, &money_txt, &keys_txt})
        if (*widget) (*widget)->font = font;
}

void AchievementScript::UpdateGetInt() {
    const ProfileStore& p = profile();
    language = p.ReadInt(keys::language, keys::kDefaultLanguage);
    drift_point = p.ReadInt(keys::drift_points, 0);
    achieve_driftpoint = p.ReadInt(keys::achieve_driftpoint, 0);
    achieve_distance = p.ReadInt(keys::achieve_distance, 0);
    start_game = p.ReadInt(keys::start_game, 0);
    distance = p.ReadInt(keys::distance, 0);
    upgrade_car = p.ReadInt(keys::upgrade_car, 0);
    // Every frame, so a level bought anywhere (the upgrade panel) counts at once.
    int levels = 0;
    // Each level is clamped on its own before it is summed, so a stored -3 counts as 0 and cannot
    // cancel levels of another part. With 7 cars the sum is at most 7 * 4 * 100 = 2800.
    for (int car = 0; car < carCount; ++car)
        for (const std::string& key :
             {keys::Speed(car), keys::Brake(car), keys::EngineTorque(car), keys::EngineRPM(car)})
            levels += std::clamp(p.ReadInt(key, 0), 0, 100);
    count_upgrade_car = levels;
}

// The returned Row refers to this component's threshold list without copying it, so it must not
// outlive the component. Progress and counter are the cached values, not fresh reads.
AchievementScript::Row AchievementScript::RowOf(Ladder ladder) const {
    switch (ladder) {
        case Ladder::Distance: return {points_distance, 5, distance, achieve_distance, keys::achieve_distance};
        case Ladder::CarUpgrades: return {upgrades_cars, 9, count_upgrade_car, upgrade_car, keys::upgrade_car};
        case Ladder::DriftPoints: break;
    }
    return {points_drift, 9, drift_point, achieve_driftpoint, keys::achieve_driftpoint};
}

int AchievementScript::ClaimableRung(Ladder ladder) const {
    const Row row = RowOf(ladder);
    const int n = row.counter;
    // The last payable rung is bounded by the shortest of the four limits. With 9 rungs, 9
    // thresholds, 5 money rewards and 6 key rewards it is 4, so a counter of 5 pays nothing; an
    // empty list makes it -1 and closes the ladder.
    const int last = std::min({row.rungs, static_cast<int>(row.thresholds.size()),
                               static_cast<int>(money_reward.size()), static_cast<int>(keys_reward.size())}) -
                     1;
    if (n < 0 || n > last) return -1;
    const int v = row.progress;
    const std::vector<int>& t = row.thresholds;
    // The extra v >= 1 keeps a first threshold of 0 from paying before there is any progress.
    if (n == 0) return v >= 1 && v >= t[0] ? 0 : -1;
    // With thresholds 1000 and 5000 and a counter of 1, progress 4999 gives -1 and 5000 gives 1.
    // The first test matters only when thresholds do not rise: after 5000 and 5000 the second rung
    // waits for 5001.
    return v > t[static_cast<size_t>(n - 1)] && v >= t[static_cast<size_t>(n)] ? n : -1;
}

bool AchievementScript::Claim(Ladder ladder, int& money, int& keysPaid) {
    if (start_game != 1) return false;
    const int rung = ClaimableRung(ladder);
    if (rung < 0) return false;
    const Row row = RowOf(ladder);
    ProfileStore& p = profile();
    // A press earlier in this frame already paid this rung: the cache has not caught up yet.
    if (p.ReadInt(row.counterKey, 0) != row.counter) return false;
    // The caller's amounts are filled in before the payment, so they mean something only when
    // Claim returns true.
    keysPaid = At(keys_reward, rung);
    money = At(money_reward, rung);
    // The rung is counted in the same batch as its keys and money.
    const ShopOffer reward =
        Reward({{row.counterKey, row.counter + 1}, {keys::TotalKeys, keysPaid, true}, {keys::TotalMoney, money, true}});
    if (Buy(p, reward) != Sale::Bought) return false;
    // Set only after a payment; the initial UINT64_MAX stands for no claim paid yet.
    paidFrame_ = time().frameCount();
    return true;
}

void AchievementScript::GetDriftPointReward() {
    int money = 0, keysPaid = 0;
    if (Claim(Ladder::DriftPoints, money, keysPaid)) ShowPanelReward(money, keysPaid);
}
// Pays the same rung as GetDriftPointReward but only fills in the panel's texts; showing the panel
// is left to OpenRewardPanel.
void AchievementScript::GetDriftPointReward_New() {
    int money = 0, keysPaid = 0;
    if (Claim(Ladder::DriftPoints, money, keysPaid)) ShowPanelReward_New(money, keysPaid);
}
void AchievementScript::GetDistanceReward() {
    int money = 0, keysPaid = 0;
    if (Claim(Ladder::Distance, money, keysPaid)) ShowPanelReward(money, keysPaid);
}
void AchievementScript::GetDistanceReward_New() {
    int money = 0, keysPaid = 0;
    if (Claim(Ladder::Distance, money, keysPaid)) ShowPanelReward_New(money, keysPaid);
}
void AchievementScript::GetUpgradeCarReward() {
    int money = 0, keysPaid = 0;
    if (Claim(Ladder::CarUpgrades, money, keysPaid)) ShowPanelReward_New(money, keysPaid);
}

void AchievementScript::GetButton() {
    if (reward_panel) reward_panel->SetActive(false);
}

void AchievementScript::ShowAchievements() {
    // Skipped when the screen is already on top, so a second press does not stack it twice and one
    // Pop still leaves it.
    if (menu && menu->screen() != MenuScript::Screen::Achievements)
        menu->screens.Push(static_cast<int>(MenuScript::Screen::Achievements));
}

void AchievementScript::CloseAchievements() {
    GetButton();
    // Pops only its own screen; without the test, a call made while another screen is on top would
    // close that one.
    if (menu && menu->screen() == MenuScript::Screen::Achievements) menu->screens.Pop();
}

void AchievementScript::OpenRewardPanel() {
    // Works only in the frame of the paid claim, so it has to be called after the claim routine
    // within the same press.
    if (reward_panel && paidFrame_ == time().frameCount()) reward_panel->SetActive(true);
}

void AchievementScript::ShowPanelReward(int money, int keysPaid) {
    SetText(money_txt, FormatCount(money, language));  // its row says it is money
    SetText(keys_txt, FormatCount(keysPaid, language));
    if (reward_panel) reward_panel->SetActive(true);
}

void AchievementScript::ShowPanelReward_New(int money, int keysPaid) {
    SetText(title_txt, PickLanguage(title_str, language));
    SetText(money_txt, FormatCount(money, language));  // its row says it is money
    SetText(keys_txt, FormatCount(keysPaid, language));
}

// "1 250 / 5 000" towards the next rung, its bar, and the mark while a press would pay.
void AchievementScript::ShowProgress(Ladder ladder, const Ref<Text>& line, const Ref<Slider>& bar,
                                     const Ref<GameObject>& ready) {
    const Row row = RowOf(ladder);
    // Reward lists are not counted here, so a ladder with too few rewards still shows its next
    // target while its ready mark stays off.
    const int rungs = std::min(row.rungs, static_cast<int>(row.thresholds.size()));
    const bool done = row.counter >= rungs;
    // A finished ladder keeps its last threshold as target, and a negative counter is shown
    // against the first one.
    const int target = done ? At(row.thresholds, rungs - 1) : At(row.thresholds, std::max(row.counter, 0));
    if (line)
        line->text = done ? PickLanguage(done_str, language)
                          : FormatCount(row.progress, language) + " / " + FormatCount(target, language);
    if (bar) {
        bar->maxValue = 1;
        // The bar measures from zero, not from the previous rung: 6000 towards 10000 fills 0.6. A
        // target of 0 or less counts as full, which also avoids dividing by zero.
        bar->SetValue(done || target <= 0
                          ? 1.0f
                          : std::clamp(static_cast<float>(row.progress) / static_cast<float>(target), 0.0f, 1.0f));
    }
    if (ready) ready->SetActive(Claimable(ladder));
}

}  // namespace cs

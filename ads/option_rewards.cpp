/*
 * A web request started with the scene settles two flags, checking_ and intrnetAn, and FreeMoney
 * reads them to choose between paying and explaining the refusal.
 */
#include "ads/option_rewards.h"

#include <memory>
#include <optional>

#include "common/notice.h"
#include "common/profile_keys.h"
#include "core/saturating.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "net/web_client.h"
#include "store/profile_store.h"

namespace cs {

void OptionRewards::Start() { StartRoutine(wwwGETUrl()); }

Routine OptionRewards::wwwGETUrl() {
    // Shared with the callback, so a late reply still has somewhere to write if the routine is
    // gone. No value means pending; an empty string means success.
    auto answer = std::make_shared<std::optional<std::string>>();  // the request's error text, once it ends
    checking_ = true;
    engine().web().Reach(checkUrl, checkTimeoutSeconds, Ref<Component>(this),
                         [answer](const WebResult& result) { *answer = result.error; });
    while (!answer->has_value()) co_await NextFrame();
    checking_ = false;
    intrnetAn = (*answer)->empty();
}

void OptionRewards::ShowPanels(int id_panel) {
    if (id_panel == 1 && free_panel) free_panel->SetActive(true);
}

void OptionRewards::ClosePanels(int id_panel) {
    const Ref<GameObject>* panels[] = {&free_panel, &money_panel, &gold_panel};
    // Must precede the lookup, which uses id_panel - 1 as index: id 2 reads panels[1],
    // money_panel.
    if (id_panel < 1 || id_panel > 3) return;
    if (const Ref<GameObject>& panel = *panels[id_panel - 1]) panel->SetActive(false);
}

void OptionRewards::FreeMoney() {
    if (!intrnetAn) {
        if (notice) notice->Say(checking_ ? checking_str : offline_str);
        return;
    }
    // A missing balance counts as 0, so the first paid press stores 100.
    profile().WriteInt(keys::TotalMoney, SaturatingAdd(profile().ReadInt(keys::TotalMoney, 0), kFreeMoney));
}

void OptionRewards::FreeGold() {}

}  // namespace cs

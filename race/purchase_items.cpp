/*
 * Turns pointer releases over named scene objects into purchases or a way out of the store. Update
 * gets an object's name from Pick, and that name selects both the button look set by SetLooks and
 * the action taken by ActOn. A purchase goes through BuyOne, which offers the next count to Buy
 * and has the coin wallet refresh after a sale. The counts on screen are then read back from the
 * profile, so they show what was stored and not a separately kept figure.
 */
#include "race/purchase_items.h"

#include <algorithm>

#include "common/notice.h"
#include "common/profile_keys.h"
#include "core/input.h"
#include "engine/game_object.h"
#include "engine/raycast.h"
#include "engine/ui.h"
#include "profile/shop.h"
#include "profile/total_coins.h"
#include "store/profile_store.h"

namespace cs {

namespace {

constexpr const char* kBuyNitrous = "BuyNitrous";
constexpr const char* kBuyMagnet = "BuyMagnet";
constexpr const char* kBack = "BackBtn";
constexpr const char* kOkay = "OkayBtn";

void Look(const Ref<MeshRenderer>& renderer, const std::vector<std::shared_ptr<Material>>& looks, int entry) {
    if (renderer && entry >= 0 && entry < static_cast<int>(looks.size()) && looks[static_cast<size_t>(entry)])
        renderer->material = looks[static_cast<size_t>(entry)];
}

}  // namespace

void PurchaseItems::Start() {
    ShowNitrous(profile().ReadInt(keys::NitrousCount, 0));
    ShowMagnet(profile().ReadInt(keys::MagnetCount, 0));
}

void PurchaseItems::Update() {
    if (input().GetMouseButtonUp(0)) {
        // All four buttons go back to normal before the ray is cast, so a press dragged off its
        // button does not stay lit.
        SetLooks(0);
        const std::string hit = Pick();
        if (!hit.empty()) {
            hitObjName = hit;
            ActOn(hit);
        }
    }
    // A press and release within one frame (a quick tap) leaves no pressed look behind.
    if (input().GetMouseButtonDown(0) && input().GetMouseButton(0)) {
        const std::string hit = Pick();
        // The name check also stops a miss: an empty name passed to SetLooks would mean all four
        // buttons.
        if (hit == kBuyNitrous || hit == kBuyMagnet || hit == kBack || hit == kOkay) SetLooks(1, hit);
    }
}

std::string PurchaseItems::Pick() const {
    const Camera* camera = Cam.get();
    // While the store's camera is missing or off, the pick comes back empty and clicks do nothing
    // here.
    if (!camera || !camera->isActiveAndEnabled()) return {};
    RaycastHit hit;
    if (!ScreenPointToRayHit(*camera, input().mousePosition(), input().screenSize(), hit) || !hit.gameObject) return {};
    return hit.gameObject->name;
}

void PurchaseItems::SetLooks(int entry, const std::string& only) {
    if (only.empty() || only == kBuyNitrous) Look(BuyNitrousRender, BuyNitrousTexture, entry);
    if (only.empty() || only == kBuyMagnet) Look(BuyMagnetRender, BuyMagnetTexture, entry);
    if (only.empty() || only == kBack) Look(BackRender, BackTexture, entry);
    if (only.empty() || only == kOkay) Look(OkayRender, OkayTexture, entry);
}

void PurchaseItems::ActOn(const std::string& name) {
    if (name == kBuyNitrous) {
        BuyNitrous();
    } else if (name == kBack || name == kOkay) {
        Leave();
    } else if (name == kBuyMagnet) {
        BuyMagnet();
    }
}

void PurchaseItems::Leave() {
    if (leave) {
        leave();
        return;
    }
    if (mainmenu) mainmenu->SetActive(true);
    if (Storemenu) Storemenu->SetActive(false);
}

// One more of a power-up for its coins, in one batch. At the top, or from a count no
// purchase could have made, nothing is bought or charged.
bool PurchaseItems::BuyOne(const std::string& countKey, int cost, int most) {
    // The wallet that started last, empty once its scene has gone (a store kept alive past it).
    TotalCoins* wallet = TotalCoins::staticInstance.get();
    if (!wallet) {
        Log("PurchaseItems: no coin wallet; nothing bought");
        return false;
    }
    const int count = profile().ReadInt(countKey, 0);
    // A negative count is turned down without a notice; only a short wallet and a reached top are
    // explained to the player.
    if (count < 0) return false;
    // With 99 nitrous the offer writes 100 and its last argument is 100; with 100 it would write
    // 101, but the last argument stays at the top, 100.
    const ShopOffer offer =
        ForSale(keys::TotalCoins, cost, {{countKey, count + 1}}, countKey, std::min(count + 1, most));
    const Sale sale = Buy(profile(), offer);
    if (sale != Sale::Bought) {
        if (notice && sale == Sale::Short) notice->Say(coins_short_str);
        if (notice && sale == Sale::Owned) notice->Say(top_str);
        return false;
    }
    // Buy works on the profile, so the wallet is told only after a completed sale.
    wallet->UpdateCoins();
    return true;
}

void PurchaseItems::BuyNitrous() {
    if (BuyOne(keys::NitrousCount, NitrousCost, kMaxNitrous)) ShowNitrous(profile().ReadInt(keys::NitrousCount, 0));
}

void PurchaseItems::BuyMagnet() {
    Log("hit Obj");
    if (!BuyOne(keys::MagnetCount, MagnetCost, kMaxMagnet)) return;
    Log("Magnet activated");
    ShowMagnet(profile().ReadInt(keys::MagnetCount, 0));
}

void PurchaseItems::ShowNitrous(int count) {
    if (NitrousCountTxt) NitrousCountTxt->text = std::to_string(count);
}

void PurchaseItems::ShowMagnet(int count) {
    if (count < 0 || count > kMaxMagnet) return;
    // The loop below runs to kMaxMagnet, so this list must have at least that many entries. Each
    // mark is set both ways: a count of 2 turns on the first two and turns off the last two.
    const Ref<GameObject>* marks[] = {&MagnetPower1, &MagnetPower2, &MagnetPower3, &MagnetPower4};
    for (int i = 0; i < kMaxMagnet; ++i)
        if (GameObject* mark = marks[i]->get()) mark->SetActive(count >= i + 1);
}

}  // namespace cs

#include "tuning/part_selector.h"

#include <string>

#include "common/car_ownership.h"
#include "common/profile_keys.h"
#include "core/table_index.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "store/profile_store.h"
#include "tuning/part_holder.h"
#include "tuning/t_shop.h"

namespace cs {

PartHolder* PartSelector::FindHolder() {
    holder_ = nullptr;
    for (PartHolder* h : scene().FindObjectsOfType<PartHolder>())
        if (h->kind() == kind_ && h->isActiveAndEnabled()) {
            holder_ = h;
            break;
        }
    return holder_.get();
}

void PartSelector::Refresh() {
    if (!tShop) tShop = scene().FindObjectOfType<T_Shop>();
    if (!tShop) return;
    const PartShelf& shelf = tShop->shelf(kind_);
    for (size_t i = 0; i < shelf.priceTexts.size(); ++i)
        if (shelf.priceTexts[i] && i < shelf.prices.size()) shelf.priceTexts[i]->text = std::to_string(shelf.prices[i]);
    UpdateLocks();
}

void PartSelector::UpdateLocks() {
    if (!tShop) return;
    PartHolder* holder = FindHolder();
    const PartShelf& shelf = tShop->shelf(kind_);
    for (size_t i = 0; i < shelf.prices.size() && i < shelf.locks.size(); ++i) {
        GameObject* lock = shelf.locks[i].get();
        if (!lock) continue;
        const bool owned =
            holder && profile().ReadInt(keys::PartOwned(holder->carID, kind_, static_cast<int>(i)), 0) == 3;
        lock->SetActive(!owned);
    }
}

void PartSelector::Select(int id) {
    PartHolder* holder = FindHolder();
    if (!holder || !tShop || id < 0 || id >= holder->designCount() || tShop->PriceOf(kind_, id) < 0) return;
    if (!CarOwned(profile(), holder->carID)) return;
    const bool owned = profile().ReadInt(keys::PartOwned(holder->carID, kind_, id), 0) == 3;
    holder->Fit(id);
    if (owned) {
        profile().WriteInt(keys::PartFitted(holder->carID, kind_), id);
        tShop->ShowWindow(false);
        return;
    }
    tShop->carID = holder->carID;
    tShop->itemID = id;
    tShop->itemType = kind_;
    tShop->ShowWindow(true);
}

}  // namespace cs

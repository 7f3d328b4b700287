/*
 * Connects the design buttons to the holder on display and to the shop. Refresh finds the shop,
 * writes the prices and then sets the locks; Select relies on the shop found there and returns
 * without it. A press either stores an owned design or leaves an offer in the shop's fields.
 */
#include "tuning/part_selector.h"

#include <string>

#include "common/car_ownership.h"
#include "common/profile_keys.h"
#include "core/number_format.h"
#include "core/table_index.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "store/profile_store.h"
#include "tuning/part_holder.h"
#include "tuning/t_shop.h"

namespace cs {

PartHolder* PartSelector::FindHolder() {
    holder_ = nullptr;
    // Kinds are compared by the address of their row, so a selector and its holder must be built
    // from the same PartKind object.
    for (PartHolder* h : scene().FindObjectsOfType<PartHolder>())
        if (&h->kind() == kind_ && h->isActiveAndEnabled()) {
            holder_ = h;
            break;
        }
    return holder_.get();
}

void PartSelector::Refresh() {
    if (!tShop) tShop = scene().FindObjectOfType<T_Shop>();
    const PartShelf* shelf = tShop ? tShop->shelf(kind_->type) : nullptr;
    if (!shelf) return;
    const int language = profile().ReadInt(keys::language, keys::kDefaultLanguage);
    for (size_t i = 0; i < shelf->priceTexts.size(); ++i)
        if (shelf->priceTexts[i] && i < shelf->prices.size())
            shelf->priceTexts[i]->text = FormatMoney(shelf->prices[i], language);
    UpdateLocks();
}

void PartSelector::UpdateLocks() {
    const PartShelf* shelf = tShop ? tShop->shelf(kind_->type) : nullptr;
    if (!shelf) return;
    PartHolder* holder = FindHolder();
    // Without a holder every lock shows, since there is no car to check ownership for.
    for (size_t i = 0; i < shelf->prices.size() && i < shelf->locks.size(); ++i)
        if (GameObject* lock = shelf->locks[i].get())
            lock->SetActive(!holder || !tShop->Owns(holder->carID, *kind_, static_cast<int>(i)));
}

void PartSelector::Select(int id) {
    PartHolder* holder = FindHolder();
    if (!holder || !tShop || id < 0 || id >= holder->designCount() || tShop->PriceOf(kind_->type, id) < 0) return;
    if (!CarOwned(profile(), holder->carID)) return;
    holder->Fit(id);
    if (tShop->Owns(holder->carID, *kind_, id)) {
        profile().WriteInt(keys::PartFitted(holder->carID, kind_->keys), id);
        // Closes a window left open by an earlier preview, so its offer can no longer be bought.
        tShop->ShowWindow(false);
        return;
    }
    // The offer is set before the window opens, because ShowWindow prices it from itemType and
    // itemID.
    tShop->carID = holder->carID;
    tShop->itemID = id;
    tShop->itemType = kind_->type;
    tShop->ShowWindow(true);
}

}  // namespace cs

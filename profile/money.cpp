/*
 * Seeds, changes and shows the balance under "TotalMoney". money_ is overwritten from the profile
 * at each update, so it is never the source of a change.
 */
#include "profile/money.h"

#include "platform/profile_store.h"
#include "platform/saturating.h"

namespace cs {

void Money::Start() {
    // Testing for the key rather than for zero lets a player who spent everything stay at 0.
    if (!profile().Contains("TotalMoney")) profile().WriteInt("TotalMoney", kStartingBalance);
}

void Money::Update() {
    UpdateMoney();
}

void Money::AddMoney(int coins) {
    profile().AddInt("TotalMoney", coins);
    UpdateMoney();
}

void Money::UpdateMoney() {
    money_ = profile().ReadInt("TotalMoney", 0);
    if (money_text) money_text->text = std::to_string(money_);
}

void Money::ClearMoney() {
    profile().EraseAll();
    UpdateMoney();
}

}  // namespace cs

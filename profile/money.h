#pragma once
// Money: the garage's money display. The profile key "TotalMoney" is the balance; this
// component only shows it (refreshed every frame) and offers add and clear operations. A
// profile without the key gets the starting balance when the component starts.
#include "common/profile_keys.h"
#include "core/fields.h"
#include "engine/ui.h"
#include "profile/wallet.h"

namespace cs {

class Money : public Wallet {
    CS_COMPONENT(Money)
public:
    Ref<Text> money_text;
    CS_FIELDS(money_text)

    static constexpr int kStartingBalance = 6000;

    Money()
        : Wallet({.key = keys::TotalMoney,
                  .seed = kStartingBalance,
                  .shows = WalletShows::EveryFrame,
                  .format = &WalletRow::Digits,
                  .add = {},
                  .take = {}}) {}

    void AddMoney(int coins) { Add(coins); }
    void UpdateMoney() { Refresh(); }
    void ClearMoney() { Clear(); }

private:
    void Display(int32_t, const std::string& text) override {
        if (money_text) money_text->text = text;
    }
};

}  // namespace cs

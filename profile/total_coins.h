#pragma once
// TotalCoins: the coin wallet ("TotalCoins"), shown on a text in the 3D scene at Start and
// after each change through it. The one that started last is reachable process-wide as
// staticInstance (the power-up store spends through it). G adds 1000 in developer mode (--dev).
#include "common/profile_keys.h"
#include "core/fields.h"
#include "engine/ui_types.h"
#include "profile/wallet.h"

namespace cs {

class Text3D;

class TotalCoins : public Wallet {
    CS_COMPONENT(TotalCoins)
public:
    Ref<Text3D> coinsTxt;
    CS_FIELDS(coinsTxt)
    int totalCoins = 0;  // the last balance shown

    // Empty once the scene of the wallet that started last has gone.
    static Ref<TotalCoins> staticInstance;

    TotalCoins()
        : Wallet({.key = keys::TotalCoins,
                  .seed = std::nullopt,
                  .shows = WalletShows::OnChange,
                  .format = &WalletRow::Digits,
                  .add = {Key::G, 1000},
                  .take = {}}) {}

    void Start() override;

    void AddCoins(int coins) { Add(coins); }
    void deductCoins(int coins) { Spend(coins); }
    // The stored balance, read from the profile (not from totalCoins).
    int getCoinCount() const { return Balance(); }
    void UpdateCoins() { Refresh(); }
    void ClearCoins() { Clear(); }

private:
    void Display(int32_t balance, const std::string& text) override;
};

}  // namespace cs

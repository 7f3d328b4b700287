#pragma once
// Diamonds: shows "TotalDiamond" (refreshed every frame) and offers add, spend and clear.
// B (adds vol) and N (takes 20) are developer shortcuts that act only in developer mode (--dev).
#include "common/profile_keys.h"
#include "core/fields.h"
#include "engine/ui.h"
#include "profile/wallet.h"

namespace cs {

class Diamonds : public Wallet {
    CS_COMPONENT(Diamonds)
public:
    Ref<Text> diamond_text;
    CS_FIELDS(diamond_text)
    using Wallet::vol;  // what the developer shortcut adds, 10 unless the scene says otherwise

    Diamonds()
        : Wallet({.key = keys::TotalDiamond,
                  .seed = std::nullopt,
                  .shows = WalletShows::EveryFrame,
                  .format = &WalletRow::Digits,
                  .add = {Key::B, 10},
                  .take = {Key::N, -20}}) {}

    void AddDiamond(int diamond) { Add(diamond); }
    void CostDiamond(int diamond) { Spend(diamond); }
    int getDiamondCount() const { return Balance(); }
    void UpdateDiamond() { Refresh(); }
    void ClearDiamond() { Clear(); }

private:
    void Display(int32_t, const std::string& text) override {
        if (diamond_text) diamond_text->text = text;
    }
};

}  // namespace cs

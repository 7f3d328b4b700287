#pragma once
// Energy: shows "TotalEnergy" (refreshed every frame) and offers add, spend and clear.
// G (adds vol) and H (takes 2) are developer shortcuts that act only in developer mode (--dev).
#include "common/profile_keys.h"
#include "core/fields.h"
#include "engine/ui.h"
#include "profile/wallet.h"

namespace cs {

class Energy : public Wallet {
    CS_COMPONENT(Energy)
public:
    Ref<Text> energy_text;
    CS_FIELDS(energy_text)
    using Wallet::vol;  // what the developer shortcut adds, 1 unless the scene says otherwise

    Energy()
        : Wallet({.key = keys::TotalEnergy,
                  .seed = std::nullopt,
                  .shows = WalletShows::EveryFrame,
                  .format = &WalletRow::Digits,
                  .add = {Key::G, 1},
                  .take = {Key::H, -2}}) {}

    void AddEnergy(int energy) { Add(energy); }
    void CostEnergy(int energy) { Spend(energy); }
    int getEnergyCount() const { return Balance(); }
    void UpdateEnergy() { Refresh(); }
    void ClearEnergy() { Clear(); }

private:
    void Display(int32_t, const std::string& text) override {
        if (energy_text) energy_text->text = text;
    }
};

}  // namespace cs

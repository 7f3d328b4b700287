#pragma once
// T_Money: the tuning shop's money display. It keeps a working copy of the balance stored
// under totalMoneyKey, shows it as the game shows money ("2,538 $"), and plays the buy and
// error sounds.
// It is not refreshed when another component changes the stored balance. E adds 1,000,000
// to the stored balance in developer mode (--dev), which the working copy does not see.
#include <string>

#include "common/profile_keys.h"
#include "core/fields.h"
#include "engine/audio.h"
#include "engine/ui.h"
#include "profile/wallet.h"

namespace cs {

class T_Money : public Wallet {
    CS_COMPONENT(T_Money)
public:
    int totalMoney = 0;
    std::string totalMoneyKey = keys::TotalMoney;
    Ref<Text> totalMoneyText;
    Ref<GameObject> showOfferWindow;
    CS_FIELDS(totalMoneyText, showOfferWindow)
    AudioClip buyClip{"buy"};
    AudioClip errorClip{"error"};

    T_Money()
        : Wallet({.key = {},
                  .seed = std::nullopt,
                  .shows = WalletShows::WorkingCopy,
                  .format = &Format,
                  .add = {Key::E, 1000000},
                  .take = {}}) {}

    void Start() override;

    int GetMoney() const { return totalMoney; }
    void SetMoney(int value);
    void ChangeMoney(int value);
    void UpdateDisplay() { Show(totalMoney); }
    void PlayAudio(int id);

    // "1,234,567 $", "1 234 567 $": the game's money (core/number_format.h).
    static std::string Format(int amount, int language = keys::kDefaultLanguage);

private:
    // The row names no key: it is the scene field totalMoneyKey.
    const std::string& BalanceKey() const override { return totalMoneyKey; }
    void Display(int32_t, const std::string& text) override {
        if (totalMoneyText) totalMoneyText->text = text;
    }

    Ref<AudioSource> audioSource_;
};

}  // namespace cs

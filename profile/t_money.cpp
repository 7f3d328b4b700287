#include "profile/t_money.h"

#include "core/saturating.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "store/profile_store.h"

namespace cs {

std::string T_Money::Format(int amount) {
    if (amount < 51) return std::to_string(amount) + " $";
    std::string digits = std::to_string(amount);
    std::string grouped;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        grouped += digits[i];
        const size_t remaining = n - 1 - i;
        if (remaining > 0 && remaining % 3 == 0) grouped += ',';
    }
    return grouped + " $";
}

void T_Money::Start() {
    Wallet::Start();
    audioSource_ = gameObject().Get<AudioSource>();
    totalMoney = Balance();
    UpdateDisplay();
}

void T_Money::SetMoney(int value) { ChangeMoney(value); }

void T_Money::ChangeMoney(int value) {
    totalMoney = SaturatingAdd(totalMoney, value);
    UpdateDisplay();
    profile().WriteInt(totalMoneyKey, totalMoney);
}

void T_Money::PlayAudio(int id) {
    const AudioClip& clip = id == 0 ? buyClip : errorClip;
    if (audioSource_) {
        audioSource_->PlayOneShot(clip);
    } else {
        audio().PlayOneShot(clip, 1);
    }
}

}  // namespace cs

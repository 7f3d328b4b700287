/*
 * Start copies the stored balance into totalMoney once; after that each change is made to the
 * copy, shown, and written back as a whole value, not as an increment.
 */
#include "profile/t_money.h"

#include "core/number_format.h"
#include "core/saturating.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "store/profile_store.h"

namespace cs {

std::string T_Money::Format(int amount, int language) { return FormatMoney(amount, language); }

void T_Money::Start() {
    Wallet::Start();
    audioSource_ = gameObject().Get<AudioSource>();
    totalMoney = Balance();
    UpdateDisplay();
}

// Adds value to the balance and does not replace it: with 300 held, SetMoney(50) gives 350.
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

#pragma once
// T_Money: the tuning shop's money display. It keeps a working copy of the balance stored
// under totalMoneyKey, shows it grouped with " $", and plays the buy and error sounds.
// It is not refreshed when another component changes the stored balance.
#include <string>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ui.h"

namespace cs {

class T_Money : public Component {
    CS_COMPONENT(T_Money)
public:
    int totalMoney = 0;
    std::string totalMoneyKey = "TotalMoney";
    Ref<Text> totalMoneyText;
    Ref<GameObject> showOfferWindow;
    CS_FIELDS(totalMoneyText, showOfferWindow)
    AudioClip buyClip{"buy"};
    AudioClip errorClip{"error"};

    void Start() override;
    void Update() override;

    int GetMoney() const { return totalMoney; }
    void SetMoney(int value);
    void ChangeMoney(int value);
    void UpdateDisplay();
    void PlayAudio(int id);

    // "1,234,567 $" from 51 up, plain digits below, " $" after both.
    static std::string Format(int amount);

private:
    Ref<AudioSource> audioSource_;
};

}  // namespace cs

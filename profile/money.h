#pragma once
// Money: the garage's money display. The profile key "TotalMoney" is the balance; this
// component only shows it (refreshed every frame) and offers add and clear operations.
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ui.h"

namespace cs {

class Money : public Component {
    CS_COMPONENT(Money)
public:
    Ref<Text> money_text;
    CS_FIELDS(money_text)

    void Start() override;
    void Update() override;

    void AddMoney(int coins);
    void UpdateMoney();
    void ClearMoney();

    static constexpr int kStartingBalance = 6000;

private:
    int money_ = 0;  // the last balance read
};

}  // namespace cs

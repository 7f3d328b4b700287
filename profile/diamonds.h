#pragma once
// Diamonds: shows "TotalDiamond" and offers add, spend and clear. B and N are developer
// shortcuts that act only in developer mode (--dev).
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ui.h"

namespace cs {

class Diamonds : public Component {
    CS_COMPONENT(Diamonds)
public:
    Ref<Text> diamond_text;
    CS_FIELDS(diamond_text)
    int vol = 10;  // what the developer shortcut adds

    void Update() override;

    void AddDiamond(int diamond);
    void CostDiamond(int diamond);
    int getDiamondCount() const;
    void UpdateDiamond();
    void ClearDiamond();

private:
    int diamonds_ = 0;
};

}  // namespace cs

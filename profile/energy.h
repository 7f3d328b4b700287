#pragma once
// Energy: shows "TotalEnergy" and offers add, spend and clear. G and H are developer
// shortcuts that act only in developer mode (--dev).
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ui.h"

namespace cs {

class Energy : public Component {
    CS_COMPONENT(Energy)
public:
    Ref<Text> energy_text;
    CS_FIELDS(energy_text)
    int vol = 1;  // what the developer shortcut adds

    void Update() override;

    void AddEnergy(int energy);
    void CostEnergy(int energy);
    int getEnergyCount() const;
    void UpdateEnergy();
    void ClearEnergy();

private:
    int energy_ = 0;
};

}  // namespace cs

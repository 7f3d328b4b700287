/*
 * Keeps one number in the profile under "TotalEnergy" and mirrors it on a text. A change goes to
 * the profile first, then UpdateEnergy reads the result back into energy_ and the widget.
 */
#include "profile/energy.h"

#include "platform/engine.h"
#include "platform/saturating.h"

namespace cs {

void Energy::Update() {
    if (engine().settings().developerMode) {
        if (input().GetKeyDown(Key::G)) AddEnergy(vol);
        if (input().GetKeyDown(Key::H)) profile().AddInt("TotalEnergy", -2);
    }
    UpdateEnergy();
}

void Energy::AddEnergy(int energy) {
    profile().AddInt("TotalEnergy", energy);
    UpdateEnergy();
}

void Energy::CostEnergy(int energy) {
    // Negating with saturation keeps the lowest int from overflowing. No balance check is made, so
    // spending 5 from 3 asks for a total of -2.
    profile().AddInt("TotalEnergy", SaturatingNegate(energy));
    UpdateEnergy();
}

int Energy::getEnergyCount() const {
    return profile().ReadInt("TotalEnergy", 0);
}

void Energy::UpdateEnergy() {
    energy_ = getEnergyCount();
    if (energy_text) energy_text->text = std::to_string(energy_);
}

void Energy::ClearEnergy() {
    profile().EraseAll();
    UpdateEnergy();
}

}  // namespace cs

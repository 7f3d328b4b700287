/*
 * Keeps the diamond count in the profile: changes are written there first, and UpdateDiamond then
 * reads the total back into diamonds_ and the label.
 */
#include "profile/diamonds.h"

#include "platform/engine.h"
#include "platform/saturating.h"

namespace cs {

void Diamonds::Update() {
    if (engine().settings().developerMode) {
        if (input().GetKeyDown(Key::B)) AddDiamond(vol);
        if (input().GetKeyDown(Key::N)) profile().AddInt("TotalDiamond", -20);
    }
    // Runs every frame, so the N shortcut and changes made elsewhere also reach the label.
    UpdateDiamond();
}

void Diamonds::AddDiamond(int diamond) {
    profile().AddInt("TotalDiamond", diamond);
    UpdateDiamond();
}

void Diamonds::CostDiamond(int diamond) {
    // A plain minus would overflow for the smallest int.
    profile().AddInt("TotalDiamond", SaturatingNegate(diamond));
    UpdateDiamond();
}

int Diamonds::getDiamondCount() const {
    return profile().ReadInt("TotalDiamond", 0);
}

void Diamonds::UpdateDiamond() {
    diamonds_ = getDiamondCount();
    if (diamond_text) diamond_text->text = std::to_string(diamonds_);
}

void Diamonds::ClearDiamond() {
    profile().EraseAll();
    UpdateDiamond();
}

}  // namespace cs

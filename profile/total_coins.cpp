#include "profile/total_coins.h"

#include "platform/engine.h"
#include "platform/saturating.h"

namespace cs {

Ref<TotalCoins> TotalCoins::staticInstance;

void TotalCoins::Start() {
    staticInstance = this;
    UpdateCoins();
}

void TotalCoins::Update() {
    if (engine().settings().developerMode && input().GetKeyDown(Key::G)) AddCoins(1000);
}

void TotalCoins::AddCoins(int coins) {
    profile().AddInt("TotalCoins", coins);
    UpdateCoins();
}

void TotalCoins::deductCoins(int coins) {
    profile().AddInt("TotalCoins", SaturatingNegate(coins));
    UpdateCoins();
}

int TotalCoins::getCoinCount() const {
    return profile().ReadInt("TotalCoins", 0);
}

void TotalCoins::UpdateCoins() {
    totalCoins = getCoinCount();
    if (coinsTxt) coinsTxt->text = std::to_string(totalCoins);
}

void TotalCoins::ClearCoins() {
    profile().EraseAll();
    UpdateCoins();
}

}  // namespace cs

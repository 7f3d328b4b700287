/*
 * Start registers this wallet as staticInstance, then the base Start shows the stored coins
 * through Display.
 */
#include "profile/total_coins.h"

#include "engine/ui.h"

namespace cs {

Ref<TotalCoins> TotalCoins::staticInstance;

void TotalCoins::Start() {
    staticInstance = this;
    Wallet::Start();
}

void TotalCoins::Display(int32_t balance, const std::string& text) {
    totalCoins = balance;
    if (coinsTxt) coinsTxt->text = text;
}

}  // namespace cs

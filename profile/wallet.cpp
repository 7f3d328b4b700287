/*
 * Every change goes to the profile first, and Refresh then reads it back and passes it through
 * Show to the member's Display, so the text shows what was stored.
 */
#include "profile/wallet.h"

#include "common/profile_keys.h"
#include "core/input.h"
#include "core/saturating.h"
#include "engine/engine.h"
#include "store/profile_store.h"

namespace cs {

void Wallet::Start() {
    if (row_.seed && !profile().Contains(BalanceKey())) profile().WriteInt(BalanceKey(), *row_.seed);
    if (row_.shows == WalletShows::OnChange) Refresh();
}

void Wallet::Update() {
    if (engine().settings().developerMode) {
        // The amount is vol, not the row's own number, so a member that changes vol changes what
        // the shortcut adds.
        RunShortcut(row_.add, vol);
        RunShortcut(row_.take, row_.take.amount);
    }
    if (row_.shows == WalletShows::EveryFrame) Refresh();
}

void Wallet::RunShortcut(const WalletShortcut& shortcut, int32_t amount) {
    if (shortcut.key == Key::Unknown || !input().GetKeyDown(shortcut.key)) return;
    profile().AddInt(BalanceKey(), amount);
    if (row_.shows == WalletShows::OnChange) Refresh();
}

int32_t Wallet::Balance() const { return profile().ReadInt(BalanceKey(), 0); }

void Wallet::Add(int32_t amount) {
    profile().AddInt(BalanceKey(), amount);
    Refresh();
}

void Wallet::Spend(int32_t amount) {
    // Negating the lowest 32-bit value would overflow, so the negation saturates.
    profile().AddInt(BalanceKey(), SaturatingNegate(amount));
    Refresh();
}

void Wallet::Refresh() { Show(Balance()); }

void Wallet::Show(int32_t balance) {
    Display(balance, row_.format(balance, profile().ReadInt(keys::language, keys::kDefaultLanguage)));
}

void Wallet::Clear() {
    profile().EraseAll();
    Refresh();
}

}  // namespace cs

#pragma once
// Wallet: what the garage money, the diamonds, the energy, the coins and the tuning shop's
// money share. A balance stored in the profile under one key; adding and spending through
// AddInt, so sums stop at the 32-bit limits and spending may go below zero; the balance
// shown as text on the member's own widget; a clear that erases the whole profile (as the
// game's clear buttons do); developer shortcuts that act only in developer mode (--dev).
//
// What tells the members apart is one WalletRow each, passed by the thin classes named as
// the game names them (Money, Diamonds, ...), which keep the game's fields and operations.
#include <cstdint>
#include <optional>
#include <string>

#include "core/input.h"
#include "core/number_format.h"
#include "engine/component.h"

namespace cs {

// When a member's text follows the stored balance.
enum class WalletShows {
    EveryFrame,   // re-read every frame, so any other writer shows within a frame
    OnChange,     // shown at Start and after each change made through this wallet
    WorkingCopy,  // the member shows a copy of its own, never the stored balance
};

// While developer mode is on, a press of `key` adds an amount to the stored balance.
struct WalletShortcut {
    Key key = Key::Unknown;
    int32_t amount = 0;
};

// One member of the family. Every row names all its columns.
struct WalletRow {
    std::string key;              // profile key of the balance
    std::optional<int32_t> seed;  // written at Start when the key is missing
    WalletShows shows;
    std::string (*format)(int amount, int language);  // the balance as shown, in a language
    WalletShortcut add;                               // its amount is the starting value of vol
    WalletShortcut take;

    // The game's count: "2,538", "2 538" (core/number_format.h).
    static std::string Digits(int amount, int language) { return FormatCount(amount, language); }
};

class Wallet : public Component {
public:
    void Start() override;
    void Update() override;

protected:
    explicit Wallet(WalletRow row) : vol(row.add.amount), row_(std::move(row)) {}

    // The profile key; a member whose key is a scene field answers with that field.
    virtual const std::string& BalanceKey() const { return row_.key; }
    // Puts the formatted balance on the member's widget (and wherever it keeps the number).
    virtual void Display(int32_t balance, const std::string& text) = 0;

    int32_t Balance() const;
    void Add(int32_t amount);
    void Spend(int32_t amount);
    // Shows the stored balance.
    void Refresh();
    void Show(int32_t balance);
    void Clear();

    // What the add shortcut hands out; public under this name where the game has the field.
    int vol;

private:
    void RunShortcut(const WalletShortcut& shortcut, int32_t amount);

    WalletRow row_;
};

}  // namespace cs

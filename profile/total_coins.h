#pragma once
// TotalCoins: the coin wallet, shown on a text in the 3D scene. The one that started last
// is reachable process-wide as staticInstance (the power-up store spends through it).
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ui.h"

namespace cs {

class TotalCoins : public Component {
    CS_COMPONENT(TotalCoins)
public:
    Ref<Text3D> coinsTxt;
    CS_FIELDS(coinsTxt)
    int totalCoins = 0;  // the last balance read

    // Empty once the scene of the wallet that started last has gone.
    static Ref<TotalCoins> staticInstance;

    void Start() override;
    void Update() override;

    void AddCoins(int coins);
    void deductCoins(int coins);
    // The stored balance, read from the profile (not from totalCoins).
    int getCoinCount() const;
    void UpdateCoins();
    void ClearCoins();
};

}  // namespace cs

#pragma once
// UpgradeOffer: the question the upgrade panel asks before it buys, as the part shop does. A
// kind's button (SpeedUpgrade, BrakeUpgrade, EngineRPMUpgrade, EngineTorqueUpgrade) opens
// the window with the kind, the level it would reach and the price; Yes (BuyUpgrade) buys it
// through UpgradeSystem, whose purchase is one batch of the one shop; No (CloseUpgrade) and
// Escape close it. A step that would be refused is not asked about: money short, the top
// level reached or a car not owned, the scene's notice says why and nothing opens. Yes
// pressed after the money has gone meanwhile is refused the same way.
#include <vector>

#include "core/fields.h"
#include "engine/component.h"
#include "localization/language_pick.h"
#include "tuning/upgrade_system.h"

namespace cs {

class Notice;
class Text;

class UpgradeOffer : public Component {
    CS_COMPONENT(UpgradeOffer)
public:
    Ref<UpgradeSystem> upgrades;
    Ref<Notice> notice;
    Ref<GameObject> upgradeWindow;
    Ref<Text> upgradeOfferStep, upgradeOfferPrice;
    CS_FIELDS(upgrades, notice, upgradeWindow, upgradeOfferStep, upgradeOfferPrice)

    // Scene texts, by language: the kinds' names in UpgradeSystem::Upgrade order, the step's
    // line ("Top speed: level {level}"), and the refusals.
    std::vector<LanguageTexts> kind_str;
    LanguageTexts step_str, money_short_str, top_level_str, not_owned_str;

    void SpeedUpgrade() { Offer(UpgradeSystem::Upgrade::Speed); }
    void BrakeUpgrade() { Offer(UpgradeSystem::Upgrade::Brake); }
    void EngineRPMUpgrade() { Offer(UpgradeSystem::Upgrade::EngineRPM); }
    void EngineTorqueUpgrade() { Offer(UpgradeSystem::Upgrade::EngineTorque); }
    void BuyUpgrade();
    void CloseUpgrade();

    // Whether a press of the kind's button would open the question (not be refused).
    bool Offerable(UpgradeSystem::Upgrade upgrade) const;

private:
    void Offer(UpgradeSystem::Upgrade upgrade);
    // Says why, when the step would be refused; true when it was.
    bool Refused(UpgradeSystem::Upgrade upgrade);
    int language() const;

    UpgradeSystem::Upgrade offered_ = UpgradeSystem::Upgrade::Speed;
};

}  // namespace cs

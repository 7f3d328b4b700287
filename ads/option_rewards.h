#pragma once
// OptionRewards: the rewards tab. When it first starts it checks whether the device is
// online (wwwGETUrl); while that check holds, the free-money button adds 100 to the money
// balance on every press. A press before the check has answered, or after it found no
// network, pays nothing and says so on the scene's notice ("You are offline"). It also opens
// and closes the three reward panels.
//
// The check asks `checkUrl` (a setting; HTTPS in the game) and gives up after
// `checkTimeoutSeconds`, so a dead network does not keep a request open for the whole
// scene: an error, an error status or the time running out all read as offline.
#include <string>
#include <vector>

#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class Notice;

class OptionRewards : public Component {
    CS_COMPONENT(OptionRewards)
public:
    Ref<GameObject> free_panel;   // id 1
    Ref<GameObject> money_panel;  // id 2
    Ref<GameObject> gold_panel;   // id 3
    bool intrnetAn = false;       // the connectivity check succeeded
    std::string checkUrl;
    float checkTimeoutSeconds = 8;
    Ref<Notice> notice;                                  // where a refused press says why
    std::vector<std::string> offline_str, checking_str;  // by language
    CS_FIELDS(free_panel, money_panel, gold_panel, notice)

    static constexpr int kFreeMoney = 100;

    void Start() override;

    // Only id 1 opens a panel; any other id does nothing.
    void ShowPanels(int id_panel);
    // 1, 2 and 3 close their panels; any other id does nothing.
    void ClosePanels(int id_panel);
    void FreeMoney();
    // Does nothing: no offer pays gold (the garage hides its button).
    void FreeGold();

    // True while the connectivity check waits for its answer.
    bool checking() const { return checking_; }
    // Whether a press of the free-money button pays now.
    bool paying() const { return intrnetAn; }

private:
    Routine wwwGETUrl();

    bool checking_ = false;
};

}  // namespace cs

#pragma once
// Quest_Manager: the welcome of the very first start. The welcome panel shows once per
// profile; closing it shows the selection panel and, three seconds of game time later, the
// offer of a test drive, which loads the first track at once. Both the welcome and the offer
// wait while a modal panel is open (the language choice, a buy confirmation, the warning
// about money), so neither ever covers a question the player has not answered. The selection
// panel, a tip about the car screen, leaves for good once the player has gone on to the
// mode or track screens.
#include <vector>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class Panel;

class Quest_Manager : public Component {
    CS_COMPONENT(Quest_Manager)
public:
    Ref<GameObject> Welcome;
    Ref<GameObject> panel_select;
    Ref<GameObject> Test_drive;
    Ref<GameObject> loading;
    CS_FIELDS(Welcome, panel_select, Test_drive, loading)
    float offerDelaySeconds = 3;

    void Start() override;
    void Update() override;

    void ClosePanel();
    // Loads scene 1 once; nothing while the menu is already loading a track.
    void Yes_test();

private:
    Routine ShowWelcome();
    Routine TestDrive();
    bool ModalOpen();
    bool PastTheCarScreen();
    bool loadStarted_ = false;
    std::vector<Ref<Panel>> modals_;  // the scene's modal panels, gathered once
    bool modalsGathered_ = false;
};

}  // namespace cs

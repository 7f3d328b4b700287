/*
 * Passes control along a chain of two coroutines and two button handlers: Start launches
 * ShowWelcome, closing that panel launches TestDrive, and Yes_test ends the chain with a scene
 * load. The profile key outlasts the scene, while the load latch and the list of modal panels live
 * with the component.
 */
#include "progression/quest_manager.h"

#include "common/profile_keys.h"
#include "engine/scene_manager.h"
#include "engine/ui.h"
#include "menu/menu_script.h"
#include "store/profile_store.h"

namespace cs {

void Quest_Manager::Start() {
    if (profile().Contains(keys::OneGame)) return;
    profile().WriteInt(keys::OneGame, 1);
    StartRoutine(ShowWelcome());
}

void Quest_Manager::Update() {
    if (panel_select && panel_select->activeSelf() && PastTheCarScreen()) panel_select->SetActive(false);
}

bool Quest_Manager::PastTheCarScreen() {
    const auto* menu = scene().FindObjectOfType<MenuScript>();
    if (!menu) return false;
    // A screen not listed here counts as past the car screen, so a new car screen has to be added
    // or the tip vanishes on it.
    switch (menu->screen()) {
        case MenuScript::Screen::Garage:
        case MenuScript::Screen::GarageOwned:
        case MenuScript::Screen::CarPurchase:
        case MenuScript::Screen::Settings: return false;
        default: return true;
    }
}

bool Quest_Manager::ModalOpen() {
    if (!modalsGathered_) {
        for (Panel* panel : scene().FindObjectsOfType<Panel>(true))
            if (panel->modal) modals_.emplace_back(panel);
        modalsGathered_ = true;
    }
    for (const Ref<Panel>& panel : modals_)
        if (panel && panel->isActiveAndEnabled()) return true;
    return false;
}

Routine Quest_Manager::ShowWelcome() {
    co_await WaitUntil([this] { return !ModalOpen(); });
    if (Welcome) Welcome->SetActive(true);
}

void Quest_Manager::ClosePanel() {
    if (Welcome) Welcome->SetActive(false);
    if (panel_select) panel_select->SetActive(true);
    StartRoutine(TestDrive());
}

Routine Quest_Manager::TestDrive() {
    co_await WaitForSeconds(offerDelaySeconds);
    // The modal check follows the delay, so a panel opened during those seconds still holds the
    // offer back.
    co_await WaitUntil([this] { return !ModalOpen(); });
    if (Test_drive) Test_drive->SetActive(true);
}

void Quest_Manager::Yes_test() {
    // This latch stops a second press here; the menu's own flag stops a load already begun there.
    if (loadStarted_) return;
    if (const auto* menu = scene().FindObjectOfType<MenuScript>(); menu && menu->loadStarted()) return;
    loadStarted_ = true;
    if (loading) loading->SetActive(true);
    scenes().LoadScene(1);
}

}  // namespace cs

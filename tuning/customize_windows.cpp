/*
 * Drives the garage's customising buttons and panels from constant tables of show/hide steps,
 * which Apply runs against this component's object references. Ownership is tested on entering
 * customising or tuning and again in Paint, while the panel switches in between run untested. The
 * selected car lives in the profile under SetCar; car_id is a copy refreshed each frame, and the
 * ownership test reads the profile itself. Menu screens change only when a menu is present.
 */
#include "tuning/customize_windows.h"

#include "common/car_ownership.h"
#include "common/profile_keys.h"
#include "core/table_index.h"
#include "engine/game_object.h"
#include "menu/menu_script.h"
#include "store/profile_store.h"

namespace cs {

namespace {

using W = CustomizeWindows;
using Steps = std::vector<W::Step>;

// The game's switching tables, step by step in its order.
const Steps kShowCustomize = {{&W::color_btn, true},   {&W::customize_btn, false}, {&W::color_rims_btn, true},
                              {&W::upgrade_btn, true}, {&W::next_car, false},      {&W::prev_car, false},
                              {&W::back_tuning, true}};
// Undoes each step of kShowCustomize and also closes the three main panels, so an object added
// there needs its opposite here.
const Steps kBack = {{&W::next_car, true},        {&W::prev_car, true},      {&W::color_btn, false},
                     {&W::color_rims_btn, false}, {&W::customize_btn, true}, {&W::color_panel, false},
                     {&W::back_tuning, false},    {&W::upgrade_btn, false},  {&W::color_rims_panel, false},
                     {&W::upgrade_panel, false}};
// In this table and the next two, the open panel's own button is hidden and the other two are
// shown, so the player can switch straight across.
const Steps kShowColorPanel = {{&W::upgrade_btn, true},          {&W::color_panel, true},
                               {&W::color_btn, false},           {&W::upgrade_panel, false},
                               {&W::brake_upgrade_panel, false}, {&W::speed_upgrade_panel, false},
                               {&W::color_rims_panel, false},    {&W::color_rims_btn, true}};
const Steps kShowColorRimsPanel = {{&W::upgrade_btn, true},         {&W::color_rims_panel, true},
                                   {&W::color_btn, true},           {&W::color_rims_btn, false},
                                   {&W::upgrade_panel, false},      {&W::brake_upgrade_panel, false},
                                   {&W::speed_upgrade_panel, false}};
// Clears the four marks as well, so the panel opens with none showing until ShowModification picks
// a kind.
const Steps kShowUpgradePanel = {{&W::upgrade_btn, false},
                                 {&W::brake_upgrade_panel, false},
                                 {&W::speed_upgrade_panel, false},
                                 {&W::upgrade_panel, true},
                                 {&W::color_panel, false},
                                 {&W::color_btn, true},
                                 {&W::speed_ok, false},
                                 {&W::brake_ok, false},
                                 {&W::enginerpm_ok, false},
                                 {&W::enginetorque_ok, false},
                                 {&W::color_rims_panel, false},
                                 {&W::color_rims_btn, true}};

// ShowModification's order of objects, and which kind (1..4) each belongs to.
struct Modification {
    // A pointer to member, so one constant table serves any instance; the object is looked up when
    // the table is applied.
    Ref<GameObject> W::*object;
    int kind;
};
// Two rows per kind, its sub-panel and its mark: id 3 shows the two enginerpm objects and hides
// the other six.
const Modification kModifications[] = {
    {&W::brake_upgrade_panel, 2},
    {&W::speed_upgrade_panel, 1},
    {&W::enginerpm_upgrade_panel, 3},
    {&W::enginetorque_upgrade_panel, 4},
    {&W::speed_ok, 1},
    {&W::brake_ok, 2},
    {&W::enginerpm_ok, 3},
    {&W::enginetorque_ok, 4},
};

}  // namespace

void CustomizeWindows::Awake() {
    if (!menu) menu = gameObject().Get<MenuScript>();
}

// Resets the selection in both the field and the profile, so the first Update reads back the same
// car 0.
void CustomizeWindows::Start() {
    car_id = 0;
    profile().WriteInt(keys::SetCar, 0);
}

void CustomizeWindows::Update() { car_id = profile().ReadInt(keys::SetCar, 0); }

// Steps run in table order, and an empty reference is skipped, so a garage lacking one of the
// objects still switches the rest.
void CustomizeWindows::Apply(const Steps& steps) {
    for (const Step& step : steps)
        if (GameObject* o = (this->*step.object).get()) o->SetActive(step.show);
}

bool CustomizeWindows::CarOwnedNow() const { return CarOwned(profile(), profile().ReadInt(keys::SetCar, 0)); }

void CustomizeWindows::ShowCustomize() {
    if (!CarOwnedNow()) return;
    if (menu) menu->SetScreen(MenuScript::Screen::Customize);
    Apply(kShowCustomize);
}

// Also the first thing the garage's Next does, so the mode screen opens on a garage that
// has left customising.
void CustomizeWindows::Back() {
    // Needs no ownership test, as leaving must work for any car. The screen changes only from
    // Customize or Tuning, so a call from elsewhere resets the objects but leaves the current
    // screen alone.
    Apply(kBack);
    if (menu && (menu->screen() == MenuScript::Screen::Customize || menu->screen() == MenuScript::Screen::Tuning))
        menu->showCarinfo();
}

void CustomizeWindows::ShowColorPanel() { Apply(kShowColorPanel); }
void CustomizeWindows::ShowColorRimsPanel() { Apply(kShowColorRimsPanel); }
void CustomizeWindows::ShowUpgradePanel() { Apply(kShowUpgradePanel); }

void CustomizeWindows::ShowModification(int id) {
    // Without this check an unknown id would match no row and hide all eight objects.
    if (id < 1 || id > 4) return;
    for (const Modification& m : kModifications)
        if (GameObject* o = (this->*m.object).get()) o->SetActive(m.kind == id);
}

// Returns before touching anything when the colour is outside the palette or the car is not owned.
// A missing material skips only the repaint; the choice is still stored. With SetCar 2, colour 3
// and rims true, 3 goes under "CarColorRims2".
void CustomizeWindows::Paint(const std::vector<std::shared_ptr<Material>>& materials, int id_color, bool rims) {
    if (!InTable(Colors, id_color) || !CarOwnedNow()) return;
    if (InTable(materials, car_id) && materials[static_cast<size_t>(car_id)])
        materials[static_cast<size_t>(car_id)]->color = Colors[static_cast<size_t>(id_color)];
    const int car = profile().ReadInt(keys::SetCar, 0);
    profile().WriteInt(rims ? keys::CarColorRims(car) : keys::CarColor(car), id_color);
}

void CustomizeWindows::SetColor(int id_color) { Paint(body_cars_material, id_color, false); }
void CustomizeWindows::SetColorRims(int id_color) { Paint(rims_cars_material, id_color, true); }

void CustomizeWindows::ShowTuning() {
    if (CarOwnedNow() && menu) menu->SetScreen(MenuScript::Screen::Tuning);
}

// Acts only from the tuning screen, so a stray call cannot pull another screen into customising.
void CustomizeWindows::CloseTuning() {
    if (menu && menu->screen() == MenuScript::Screen::Tuning) menu->SetScreen(MenuScript::Screen::Customize);
}

}  // namespace cs

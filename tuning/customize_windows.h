#pragma once
// CustomizeWindows: switches the garage between browsing and customising an owned car, and
// paints it. Customising shows the two paint palettes' buttons, the upgrade button, the
// tuning button and the way back in place of the carousel arrows; each palette or the
// upgrade panel opens in place of the others; the upgrade panel shows one kind's sub-panel
// and mark at a time. A colour chosen repaints the car's shared material at once (so the
// car drives the tracks in it) and is stored per car ("CarColor2", "CarColorRims2").
//
// It sits on the garage's menu object beside MenuScript, whose screen table it sets (the
// customise screen, the tuning screen) before it switches the objects inside them as the
// game does. Every frame it takes the car being customised from "SetCar"; it enters
// customising, the tuning screen and the paint only for a car the player owns, and an index
// outside its tables does nothing.
#include <memory>
#include <vector>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/render.h"
#include "engine/ui_types.h"
#include "menu/menu_script.h"

namespace cs {

class CustomizeWindows : public Component {
    CS_COMPONENT(CustomizeWindows)
public:
    Ref<GameObject> color_panel, color_rims_panel;
    Ref<GameObject> back_tuning, customize_btn, color_btn, color_rims_btn, upgrade_btn;
    Ref<GameObject> upgrade_panel;
    Ref<GameObject> next_car, prev_car;
    Ref<GameObject> speed_upgrade_panel, brake_upgrade_panel, enginerpm_upgrade_panel, enginetorque_upgrade_panel;
    std::vector<std::shared_ptr<Material>> body_cars_material;  // by car index
    std::vector<std::shared_ptr<Material>> rims_cars_material;
    int car_id = 0;
    std::vector<Color> Colors;  // the palette
    Ref<GameObject> speed_ok, brake_ok, enginerpm_ok, enginetorque_ok;
    Ref<GameObject> tuning_btn;  // our own: opens the tuning screen
    Ref<MenuScript> menu;        // the garage beside it, looked up on the same object
    CS_FIELDS(color_panel, color_rims_panel, back_tuning, customize_btn, color_btn, color_rims_btn, upgrade_btn,
              upgrade_panel, next_car, prev_car, speed_upgrade_panel, brake_upgrade_panel, enginerpm_upgrade_panel,
              enginetorque_upgrade_panel, speed_ok, brake_ok, enginerpm_ok, enginetorque_ok, tuning_btn)

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowCustomize();
    void Back();
    void ShowColorPanel();
    void ShowColorRimsPanel();
    void ShowUpgradePanel();
    // 1 top speed, 2 brakes, 3 engine rpm, 4 engine torque; any other id changes nothing.
    void ShowModification(int id);
    void SetColor(int id_color);
    void SetColorRims(int id_color);
    // Our own: the tuning screen and the way back from it to customising.
    void ShowTuning();
    void CloseTuning();

    // One object of the switching tables: shown or hidden.
    struct Step {
        Ref<GameObject> CustomizeWindows::*object;
        bool show;
    };

private:
    void Apply(const std::vector<Step>& steps);
    bool CarOwnedNow() const;
    void Paint(const std::vector<std::shared_ptr<Material>>& materials, int id_color, bool rims);
};

}  // namespace cs

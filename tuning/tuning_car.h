#pragma once
// TuningCar: the tuning screen's stats panel. It shows the top speed, engine torque and rev
// limit the car chosen in the garage drives with, its upgrades applied (the garage's bars
// show the same), read from a copy of that model kept out of the scene. Its "+" buttons only
// count on screen: they store nothing and change no car, and the panel says so.
#include <vector>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class Text;

class TuningCar : public Component {
    CS_COMPONENT(TuningCar)
public:
    std::vector<Ref<GameObject>> CarMeshObj;  // car models by car index
    Ref<GameObject> playerObj;                // run time: the copy the figures come from
    int engine = 0, engine_plus = 0;
    Ref<Text> engine_tex, engine_tex_plus;
    int torque = 0, torque_plus = 0;
    Ref<Text> torque_tex, torque_tex_plus;
    int speed_plus = 0, speed_car = 0;
    Ref<Text> speed_tex, speed_text_plus;
    int mass_car = 0, mass_plus = 0;
    Ref<Text> mass_tex, mass_tex_plus;
    int brake_torque = 0, brake_torque_plus = 0;
    Ref<Text> brake_torque_tex, brake_torque_tex_plus;
    CS_FIELDS(CarMeshObj, engine_tex, engine_tex_plus, torque_tex, torque_tex_plus, speed_tex, speed_text_plus,
              mass_tex, mass_tex_plus, brake_torque_tex, brake_torque_tex_plus)

    void Update() override { InfoMods(); }

    void InfoMods();
    void AddSpeed();
    void AddEngine_rpm();
    void AddTorque();
    void MinusMass();
    void AddBrakeTorque();
    // Accepts nothing: the counters are only on screen.
    void AcceptUpgrades() {}

private:
    void Count(int& counter, int& lastStep, int step, const Ref<Text>& text);
    GameObject* CopyOf(int carIndex);

    Ref<GameObject> parking_;  // an inactive object the copy stands under
    int copied_ = -1;          // the car index of the copy
};

}  // namespace cs

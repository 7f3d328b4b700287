#pragma once
// TuningCar: the tuning screen's Figures panel. Each row shows a figure of the car chosen in
// the garage as it drives now, its upgrades applied (the garage's bars show the same), beside
// the figure it left the factory with: top speed, 0-100 km/h, peak power, torque, rev limit,
// brakes, grip and weight. The upgraded four come from a copy of that model kept out of the
// scene, through its upgrade loader; the rest are worked out from them (CarSheet).
//
// Texts: top speed, torque and rev limit as the controller holds them (" 171.6"), 0-100 to a
// tenth of a second, power and weight whole, grip to a hundredth; 0-100 out of reach is "—".
#include <vector>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"
#include "tuning/car_sheet.h"

namespace cs {

class Text;

class TuningCar : public Component {
    CS_COMPONENT(TuningCar)
public:
    std::vector<Ref<GameObject>> CarMeshObj;  // car models by car index
    Ref<GameObject> playerObj;                // run time: the copy the figures come from
    // Now, with the upgrades.
    Ref<Text> speed_tex, sprint_tex, power_tex, torque_tex, engine_tex, brake_torque_tex, grip_tex, mass_tex;
    // From the factory, in the same order.
    std::vector<Ref<Text>> stock_tex;
    CS_FIELDS(CarMeshObj, speed_tex, sprint_tex, power_tex, torque_tex, engine_tex, brake_torque_tex, grip_tex,
              mass_tex, stock_tex)

    void Update() override { InfoMods(); }

    void InfoMods();

    // A sheet's figures as the panel writes them, in the rows' order.
    static std::vector<std::string> Texts(const CarSheet& sheet);

private:
    GameObject* CopyOf(int carIndex);
    void Write(const CarSheet& now, const CarSheet& factory);

    Ref<GameObject> parking_;      // an inactive object the copy stands under
    int copied_ = -1;              // the car index of the copy
    int written_ = -1;             // the car index the texts were last written for ...
    DriveFigures writtenFigures_;  // ... and its figures then: the sprint is worked out only on a change
};

}  // namespace cs

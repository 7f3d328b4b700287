#pragma once
// Nitrous: the boost the player fires in a run (key N, the HUD's nitro button, a pad's X
// button), on the race manager's object. Each use spends one unit of "NitrousCount" and pushes
// the car forward for `boostSeconds` of game time, never past the car's own top speed. The
// boost is for the straights: it stops as soon as the car slides, so it cannot hold a drift
// at a speed the car could not keep by itself, and drift points stay earned by driving.
// While it burns, a flame shows at the car's exhaust (ExhaustFlame) and the chase camera
// widens its view.
#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class VehicleController;
class Text;

class Nitrous : public Component {
    CS_COMPONENT(Nitrous)
public:
    float boostSeconds = 2;         // game seconds per unit
    float accelerationMs2 = 7;      // forward push while the boost lasts, m/s²
    Ref<Text> nitrous_count_text;   // the HUD's count ("N2 x 3", "N2O × 3")
    Ref<GameObject> nitrous_flame;  // shown while a boost lasts
    Ref<GameObject> exhaust_flame;  // its ExhaustFlame burns at the car's pipes while a boost lasts
    CS_FIELDS(nitrous_count_text, nitrous_flame, exhaust_flame)

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Fires a boost: nothing while one lasts, with no car, or with no unit left.
    void Fire();
    bool boosting() const { return boostLeft_ > 0; }

private:
    VehicleController* PlayerCar() const;
    void ShowCount();
    void Stop();
    // The flame at the pipes and the camera's wider view, on or off with the boost.
    void Feel(bool burning);

    float boostLeft_ = 0;  // game seconds
};

}  // namespace cs

#pragma once
// Speedometer: shows the player's car speed in whole km/h on the HUD.
#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class Image;
class Text;

class PlayManager;
class VehicleController;

class Speedometer : public Component {
    CS_COMPONENT(Speedometer)
public:
    Ref<PlayManager> man;            // its car is shown; or, without a manager:
    Ref<VehicleController> vehicle;  // this car
    Ref<Text> speed_text;
    Ref<Image> needle;  // optional bar filled by speed / fullScaleKmh
    CS_FIELDS(man, vehicle, speed_text, needle)
    float fullScaleKmh = 240;

    void Update() override;
};

}  // namespace cs

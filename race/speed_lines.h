#pragma once
// SpeedLines: thin streaks that sweep out past the screen's left and right edges once the
// player's car is fast, more of them and brighter while a boost burns. Plain HUD bars (no
// picture, no pointer: they never stand in a button's way), hidden whole below the speed
// they start at, so a slow frame draws none of them.
#include <vector>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class Image;
class PlayManager;

class SpeedLines : public Component {
    CS_COMPONENT(SpeedLines)
public:
    Ref<PlayManager> man;  // its car's speed, and its nitrous
    std::vector<Ref<Image>> speed_lines;
    CS_FIELDS(man, speed_lines)
    float fromKmh = 90;   // the first streaks show above this speed
    float fullKmh = 190;  // all of them, at their brightest, from this one

    // 0..1: how strongly the streaks show at this speed, with or without a boost.
    float Strength(float speedKmh, bool boost) const;

    void Start() override;
    void Update() override;

private:
    struct Streak {
        float phase = 0;    // 0..1 along its sweep
        float rate = 1;     // sweeps a second at full strength
        float lane = 0.5f;  // height on screen, 0..1
        float length = 140;
    };
    void Place(Image& image, const Streak& streak, bool right, float strength) const;

    std::vector<Streak> streaks_;
};

}  // namespace cs

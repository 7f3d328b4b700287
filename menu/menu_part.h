#pragma once
// MenuPart: the controller of one of the garage's screens (CarCarousel, GarageShop,
// ModeScreen, TrackList, GarageSettings). It sits on the menu's object beside MenuScript,
// whose screen stack, shared bars and standing choices it works with.
#include "engine/component.h"

namespace cs {

class MenuScript;

class MenuPart : public Component {
protected:
    // The menu beside it; nullptr on an object without one.
    MenuScript* menu() const;
};

}  // namespace cs

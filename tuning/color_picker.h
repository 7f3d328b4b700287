#pragma once
// ColorPicker: a paint palette for the car of the scene (the object tagged "Player"): it
// stores the colour under "CarColor" + the "CarID" key (never written, so car 0) and repaints
// the material of the car's body paint loader. It serves where car 0 is the car driven (the
// test ground); an index outside its palette does nothing.
#include <vector>

#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class ColorPicker : public Component {
    CS_COMPONENT(ColorPicker)
public:
    std::vector<Color> Colors;

    void SetColor(int id);
};

}  // namespace cs

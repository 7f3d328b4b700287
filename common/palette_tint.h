#pragma once
// PaletteTint: keeps its object in the colour of a palette role (common/palette.h): the
// material of its mesh and its image, panel or text, each keeping its own alpha (a closed
// gate stays see-through). It recolours on the first frame and whenever the engine's
// palette changes, so a switch in the settings shows on the next frame.
#include "common/palette.h"
#include "engine/component.h"

namespace cs {

class PaletteTint : public Component {
    CS_COMPONENT(PaletteTint)
public:
    PaletteRole role = PaletteRole::GateOpen;

    void Start() override { Update(); }
    void Update() override;

    // Sets the object's colours to the role's in `palette`, whatever was applied before.
    void Apply(int palette);

private:
    int applied_ = -1;
};

}  // namespace cs

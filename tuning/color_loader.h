#pragma once
// The paint loaders of a car model: the body's under "CarColor" + id, and the rims' under
// "CarColorRims" + id, so rims painted in the garage keep their paint after a restart.
#include "common/profile_keys.h"
#include "tuning/paint_loader.h"

namespace cs {

class ColorLoader : public PaintLoader {
    CS_COMPONENT(ColorLoader)
public:
    ColorLoader() : PaintLoader([](std::string_view id) { return keys::CarColor(id); }) {}
};

class ColorLoaderRims : public PaintLoader {
    CS_COMPONENT(ColorLoaderRims)
public:
    ColorLoaderRims() : PaintLoader([](std::string_view id) { return keys::CarColorRims(id); }) {}
};

}  // namespace cs

#pragma once
// PaintLoader: gives a car model its stored paint when the model starts. The key is a word
// followed by the loader's text id ("CarColor" + "2"); a value 0..7 that its colour list
// holds repaints the material, shared by every copy of the model; anything else leaves it.
// A car never painted (the key missing) keeps the material's own colour rather than taking
// palette colour 0.
//
// Members (color_loader.h): ColorLoader for the body, ColorLoaderRims for the rims.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/render.h"
#include "engine/ui_types.h"

namespace cs {

class PaintLoader : public Component {
public:
    static constexpr int kStoredColors = 8;  // the indices a paint key may name

    std::vector<Color> Colors;      // entry k is paint colour k
    std::shared_ptr<Material> mat;  // the paint, shared by every copy of the car model
    std::string CarID;              // the car's id in the key

    void Start() override;
    std::string Key() const { return key_(CarID); }

protected:
    using KeyOf = std::string (*)(std::string_view carId);
    explicit PaintLoader(KeyOf key) : key_(key) {}

private:
    KeyOf key_;
};

}  // namespace cs

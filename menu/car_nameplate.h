#pragma once
// CarNameplate: the name and one-line character of the car on display in the garage, in the
// player's language. It follows the carousel (MenuScript::CarIndex); each text carries its
// LocalizedText, so a language change re-labels it like every other text of the scene.
#include <vector>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"
#include "localization/language_pick.h"

namespace cs {

class Text;

class CarNameplate : public Component {
    CS_COMPONENT(CarNameplate)
public:
    Ref<Text> car_name_text;
    Ref<Text> car_line_text;
    CS_FIELDS(car_name_text, car_line_text)
    // By car index; a car without a row shows nothing.
    std::vector<LanguageTexts> names;
    std::vector<LanguageTexts> lines;

    void Update() override;

private:
    void Show(int car);
    int shown_ = -1;
};

}  // namespace cs

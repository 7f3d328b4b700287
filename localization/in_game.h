#pragma once
// InGame: the first start of the game. It seeds the language and, on the very first start,
// marks the game as started, sets the graphics quality to level 4 and asks for the language
// (the select_language panel, whose buttons switch the language and close it).
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class InGame : public Component {
    CS_COMPONENT(InGame)
public:
    int language = 0;
    Ref<GameObject> select_language;  // the language choice panel
    CS_FIELDS(select_language)
    int firstStartQuality = 4;  // quality level index set on the very first start

    void Start() override;
    void Update() override;

    // Only id 1 does anything: it stores the default language.
    void SelectLanguage(int id);
    // Closes the language choice.
    void SelectPanel();
};

}  // namespace cs

#pragma once
// LocalizedText: the texts of both languages of a text widget that no field names (titles,
// hints, the names of modes and tracks). It sits on the text's object; the scene's language
// component sets the text from it with its own fields.
#include "engine/component.h"
#include "localization/language_pick.h"

namespace cs {

class LocalizedText : public Component {
    CS_COMPONENT(LocalizedText)
public:
    LanguageTexts texts;
};

}  // namespace cs

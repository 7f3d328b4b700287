#pragma once
// The UI kit's texts and buttons made in both languages, registered with the language
// component as they are made, for the garage and the quick race. A text no field names
// carries its own LocalizedText; a label of LanguageScript's table (CS_TEXT) fills its field
// and carries the field's name, so making one is one statement.
#include <string>

#include "common/ui_kit.h"
#include "localization/language_script.h"
#include "localization/localized_text.h"

namespace cs::ui {

// `text` follows the language by its own LocalizedText, showing the last language's text
// until the language component first applies the choice.
Text& Localize(Text& text, LanguageTexts texts);

// A text of LanguageScript's table, named after its field.
Text& MakeText(Scene& scene, LanguageScript& language, GameObject& parent, UiRect rect,
               const LanguageScript::Slot& text, float fontSize = 24, TextAlign align = TextAlign::MiddleCenter,
               Color color = palette::kText);
// A button whose label is a text of LanguageScript's table.
Button& MakeButton(Scene& scene, LanguageScript& language, const std::string& name, GameObject& parent, UiRect rect,
                   const LanguageScript::Slot& label, ButtonStyle look = {});
// The same, running `op` when clicked.
template <class T, class Method>
Button& MakeButton(Scene& scene, LanguageScript& language, const std::string& name, GameObject& parent, UiRect rect,
                   const LanguageScript::Slot& label, ButtonStyle look, const Operation<T, Method>& op) {
    Button& button = MakeButton(scene, language, name, parent, rect, label, look);
    button.OnClick(op);
    return button;
}
// A button named after its operation ("BuyCar") with such a label.
template <class T, class Method>
Button& OpButton(Scene& scene, LanguageScript& language, GameObject& parent, UiRect rect,
                 const Operation<T, Method>& op, const LanguageScript::Slot& label, ButtonStyle look = {}) {
    Button& button = OpButton(scene, parent, rect, op, "", look, language.NameOf(label));
    language.Register(label, LabelOf(button));
    return button;
}
// The same with its argument ("SelectQualityGame_3").
template <class T, class Method>
Button& OpButton(Scene& scene, LanguageScript& language, GameObject& parent, UiRect rect,
                 const Operation<T, Method>& op, int argument, const LanguageScript::Slot& label,
                 ButtonStyle look = {}) {
    Button& button = OpButton(scene, parent, rect, op, argument, "", look, language.NameOf(label));
    language.Register(label, LabelOf(button));
    return button;
}

}  // namespace cs::ui

/*
 * Makes texts and buttons that follow the language, through a component of their own or a slot of
 * the language script.
 */
#include "garage/localized_ui.h"

namespace cs::ui {

Text& Localize(Text& text, LanguageTexts texts) {
    // Read before the move below takes the list; an empty one has no last text to show.
    text.text = texts.empty() ? "" : texts.back();
    text.gameObject().Add<LocalizedText>().texts = std::move(texts);
    return text;
}

Text& MakeText(Scene& scene, LanguageScript& language, GameObject& parent, UiRect rect,
               const LanguageScript::Slot& text, float fontSize, TextAlign align, Color color) {
    Text& made = MakeText(scene, language.NameOf(text), parent, rect, "", fontSize, align, color);
    language.Register(text, made);
    return made;
}

Button& MakeButton(Scene& scene, LanguageScript& language, const std::string& name, GameObject& parent, UiRect rect,
                   const LanguageScript::Slot& label, ButtonStyle look) {
    // The button keeps the caller's name; only its label is named after the slot.
    Button& button = MakeButton(scene, name, parent, rect, "", look, language.NameOf(label));
    language.Register(label, LabelOf(button));
    return button;
}

}  // namespace cs::ui

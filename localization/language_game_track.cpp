#include "localization/language_game_track.h"

#include "platform/engine.h"

namespace cs {

void ApplyFontToActiveTexts(Scene& scene, const Font& font) {
    for (Text* text : scene.FindObjectsOfType<Text>())
        if (text->font != font) text->font = font;
}

void LanguageGameTrack::Awake() { Apply(); }
void LanguageGameTrack::Start() { Apply(); }

void LanguageGameTrack::Apply() {
    language = profile().ReadInt("language", 0);
    UpdateFont();
    UpdateTexts();
}

void LanguageGameTrack::UpdateTexts() {
    auto set = [this](const Ref<Text>& widget, const LanguageTexts& texts) {
        if (widget) widget->text = PickLanguage(texts, language);
    };
    set(kmh_txt, kmh_str);
    set(time_txt, time_str);
    set(resume_txt, resume_str);
    set(restart_txt, restart_str);
    set(options_txt, options_str);
    set(menu_txt, menu_str);
    set(finish_title_txt, finish_title_str);
    for (const auto& widget : restart_btn_txt) set(widget, restart_btn_str);
    set(accept_btn_txt, accept_btn_str);
    set(menu_btn_txt, menu_btn_str);
    set(back_txt, back_str);
    set(control_txt, control_str);
}

void LanguageGameTrack::UpdateFont() {
    if (!font_text.empty()) ApplyFontToActiveTexts(scene(), PickLanguage(font_text, language));
}

}  // namespace cs

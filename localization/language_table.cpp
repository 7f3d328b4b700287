#include "localization/language_table.h"

#include "platform/engine.h"

namespace cs {

namespace {

// Assigning only a changed text keeps the per-frame pass cheap without changing what shows.
struct SetInLanguage final : TextRows {
    explicit SetInLanguage(int chosen) : language(chosen) {}
    using TextRows::operator();
    TextRows& operator()(const Ref<Text>& widget, const LanguageTexts& texts) override {
        const std::string& text = PickLanguage(texts, language);
        if (widget && widget->text != text) widget->text = text;
        return *this;
    }
    int language;
};

}  // namespace

void ApplyFontToActiveTexts(Scene& scene, const Font& font) {
    for (Text* text : scene.FindObjectsOfType<Text>())
        if (text->font != font) text->font = font;
}

void LanguageTable::ReadLanguage() { language = profile().ReadInt("language", 0); }

void LanguageTable::UpdateTexts() {
    SetInLanguage set(language);
    TextTable(set);
    if (!gathered_) {
        for (LocalizedText* more : scene().FindObjectsOfType<LocalizedText>(true)) localized_.emplace_back(more);
        gathered_ = true;
    }
    for (const Ref<LocalizedText>& more : localized_)
        if (more)
            if (Text* widget = more->gameObject().Get<Text>()) set(Ref<Text>(widget), more->texts);
}

void LanguageTable::UpdateFont() {
    if (!font_text.empty()) ApplyFontToActiveTexts(scene(), PickLanguage(font_text, language));
}

}  // namespace cs

#include "localization/language_table.h"

#include "common/profile_keys.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "store/profile_store.h"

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

void LanguageTable::ReadLanguage() { language = profile().ReadInt(keys::language, keys::kDefaultLanguage); }

void LanguageTable::Gather() {
    if (gathered_) return;
    for (Text* text : scene().FindObjectsOfType<Text>(true)) texts_.emplace_back(text);
    for (LocalizedText* more : scene().FindObjectsOfType<LocalizedText>(true)) localized_.emplace_back(more);
    gathered_ = true;
}

void LanguageTable::UpdateTexts() {
    Gather();
    SetInLanguage set(language);
    TextTable(set);
    for (const Ref<LocalizedText>& more : localized_)
        if (more)
            if (Text* widget = more->gameObject().Get<Text>()) set(Ref<Text>(widget), more->texts);
}

// Every text of the scene gets the language's font, shown or not, so a panel shown later
// shows it from its first frame.
void LanguageTable::UpdateFont() {
    if (font_text.empty()) return;
    Gather();
    const Font& font = PickLanguage(font_text, language);
    for (const Ref<Text>& ref : texts_)
        if (Text* text = ref.get(); text && text->font != font) text->font = font;
}

}  // namespace cs

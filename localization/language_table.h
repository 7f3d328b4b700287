#pragma once
// LanguageTable: what the menu's and the track's language components share. Each names its
// texts as fields (a widget and the texts of both languages) and lists them in TextTable;
// the table sets every listed widget, and every LocalizedText of the scene, in the stored
// language, and the language's font on every text of the scene, shown or hidden. LanguageScript (the menu) applies
// it every frame and switches languages; LanguageGameTrack (a track) applies it once when
// the scene loads.
#include <vector>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"
#include "localization/language_pick.h"
#include "localization/localized_text.h"

namespace cs {

class Text;

// Where a language component's rows go: widget and texts, one row at a time.
class TextRows {
public:
    virtual ~TextRows() = default;
    virtual TextRows& operator()(const Ref<Text>& widget, const LanguageTexts& texts) = 0;
    TextRows& operator()(const std::vector<Ref<Text>>& widgets, const LanguageTexts& texts) {
        for (const Ref<Text>& widget : widgets) (*this)(widget, texts);
        return *this;
    }
};

class LanguageTable : public Component {
public:
    int language = 0;
    LanguageFonts font_text;

    void UpdateTexts();
    void UpdateFont();

protected:
    // Its rows, in the order they are applied: rows(kmh_txt, kmh_str)(time_txt, time_str)...
    virtual void TextTable(TextRows& rows) const = 0;
    // The stored language; 0 when none is stored.
    void ReadLanguage();
    void Apply() {
        UpdateTexts();
        UpdateFont();
    }

private:
    void Gather();

    // The scene's texts and localized texts, gathered once: the builder made them all.
    std::vector<Ref<Text>> texts_;
    std::vector<Ref<LocalizedText>> localized_;
    bool gathered_ = false;
};

}  // namespace cs

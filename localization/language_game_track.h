#pragma once
// LanguageGameTrack: the texts and fonts of a track scene in the stored language, applied
// once when the scene loads (a later change shows from the next load).
#include <vector>

#include "localization/language_table.h"

namespace cs {

class LanguageGameTrack : public LanguageTable {
    CS_COMPONENT(LanguageGameTrack)
public:
    Ref<Text> kmh_txt;
    LanguageTexts kmh_str;
    Ref<Text> time_txt;
    LanguageTexts time_str;
    Ref<Text> resume_txt;
    LanguageTexts resume_str;
    Ref<Text> restart_txt;
    LanguageTexts restart_str;
    Ref<Text> options_txt;
    LanguageTexts options_str;
    Ref<Text> menu_txt;
    LanguageTexts menu_str;
    Ref<Text> finish_title_txt;
    LanguageTexts finish_title_str;
    std::vector<Ref<Text>> restart_btn_txt;
    LanguageTexts restart_btn_str;
    Ref<Text> accept_btn_txt;
    LanguageTexts accept_btn_str;
    Ref<Text> menu_btn_txt;
    LanguageTexts menu_btn_str;
    Ref<Text> back_txt;
    LanguageTexts back_str;
    Ref<Text> control_txt;
    LanguageTexts control_str;
    CS_FIELDS(kmh_txt, time_txt, resume_txt, restart_txt, options_txt, menu_txt, finish_title_txt, restart_btn_txt,
              accept_btn_txt, menu_btn_txt, back_txt, control_txt)

    void Awake() override;
    void Start() override;

protected:
    void TextTable(TextRows& rows) const override;

private:
    void Load();
};

}  // namespace cs

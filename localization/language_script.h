#pragma once
// LanguageScript: the menu's texts and fonts in the stored language, re-applied every frame
// (only what changed is written); a language button switches everything at once.
//
// A label registers itself as it is made: CS_TEXT(start_txt) names a field of the table (a
// widget and its texts); Register fills the field with the label, which then carries the
// field's name (NameOf: "start_txt", or "back_txt_2" for the third of a list).
#include <string>
#include <vector>

#include "localization/language_table.h"

namespace cs {

class LanguageScript : public LanguageTable {
    CS_COMPONENT(LanguageScript)
public:
    // clang-format off
    Ref<Text> free_money_txt;       LanguageTexts free_money_str;
    Ref<Text> more_games_txt;       LanguageTexts more_games_str;
    Ref<Text> rate_game_txt;        LanguageTexts rate_game_str;
    Ref<Text> unlock_car_txt;       LanguageTexts buy_str;
    Ref<Text> unlock_track_txt;
    Ref<Text> weight_txt;           LanguageTexts weight_str;
    Ref<Text> power_txt;            LanguageTexts power_str;
    Ref<Text> customize_txt;        LanguageTexts cuztomize_str;
    Ref<Text> start_txt;            LanguageTexts start_str;
    Ref<Text> title_buy_car_txt;    LanguageTexts title_buy_car_str;
    Ref<Text> title_buy_track_txt;  LanguageTexts title_buy_track_str;
    Ref<Text> color_txt;            LanguageTexts color_str;
    Ref<Text> color_rims_txt;       LanguageTexts color_rims_str;
    Ref<Text> enable_sound_txt;     LanguageTexts enable_sound_str;
    Ref<Text> very_low_txt;         LanguageTexts very_low_str;
    Ref<Text> low_txt;              LanguageTexts low_str;
    Ref<Text> medium_txt;           LanguageTexts medium_str;
    Ref<Text> high_txt;             LanguageTexts high_str;
    Ref<Text> very_high_txt;        LanguageTexts very_high_str;
    Ref<Text> ultra_txt;            LanguageTexts ultra_str;
    Ref<Text> select_mode_txt;      LanguageTexts select_mode_str;
    std::vector<Ref<Text>> back_txt;     LanguageTexts back_str;     // 3 widgets
    std::vector<Ref<Text>> upgrade_txt;  LanguageTexts upgrade_str;  // 5 widgets
    // Pairs of widgets: the garage's, then the customize windows'.
    std::vector<Ref<Text>> speed_txt;         LanguageTexts speed_str;
    std::vector<Ref<Text>> brake_txt;         LanguageTexts brake_str;
    std::vector<Ref<Text>> enginerpm_txt;     LanguageTexts enginerpm_str;
    std::vector<Ref<Text>> enginetorque_txt;  LanguageTexts enginetorque_str;
    std::vector<Ref<Text>> next_txt;          LanguageTexts next_str;
    std::vector<Ref<Text>> yes_txt;           LanguageTexts yes_str;
    std::vector<Ref<Text>> no_txt;            LanguageTexts no_str;
    // clang-format on
    CS_FIELDS(free_money_txt, more_games_txt, rate_game_txt, unlock_car_txt, unlock_track_txt, weight_txt, power_txt,
              customize_txt, start_txt, title_buy_car_txt, title_buy_track_txt, color_txt, color_rims_txt,
              enable_sound_txt, very_low_txt, low_txt, medium_txt, high_txt, very_high_txt, ultra_txt, select_mode_txt,
              back_txt, upgrade_txt, speed_txt, brake_txt, enginerpm_txt, enginetorque_txt, next_txt, yes_txt, no_txt)

    // A field of the table, as CS_TEXT names it.
    struct Slot {
        Slot(Ref<Text> LanguageScript::*field, const char* fieldName) : one(field), name(fieldName) {}
        Slot(std::vector<Ref<Text>> LanguageScript::*field, const char* fieldName) : list(field), name(fieldName) {}
        Ref<Text> LanguageScript::*one = nullptr;
        std::vector<Ref<Text>> LanguageScript::*list = nullptr;
        const char* name;
    };
    // The name the next label of `slot` carries.
    std::string NameOf(const Slot& slot) const;
    // `label` fills the slot's field (the next entry of a list); the table sets its text.
    void Register(const Slot& slot, Text& label);

    void Start() override;
    // Runs every frame, so a text changed elsewhere on a listed widget is set back on the next
    // pass.
    void Update() override;

    // Language buttons: 0 or 1; any other id does nothing at all.
    void SelectLanguage(int id);

protected:
    // A widget field without a row here keeps its text when the language changes.
    void TextTable(TextRows& rows) const override;
};

}  // namespace cs

// A field of LanguageScript's table for a label to fill: CS_TEXT(unlock_car_txt).
#define CS_TEXT(field) ::cs::LanguageScript::Slot(&::cs::LanguageScript::field, #field)

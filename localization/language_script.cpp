/*
 * Keeps the menu's labels in the current language. Labels enter through Register, TextTable pairs
 * them with their texts, and the inherited Apply writes both texts and fonts from the language
 * field. That field is read from the profile in Start; Update applies it without reading the
 * profile again.
 */
#include "localization/language_script.h"

#include "engine/ui.h"

#include "common/profile_keys.h"
#include "store/profile_store.h"

namespace cs {

void LanguageScript::Start() {
    if (!profile().Contains(keys::language)) profile().WriteInt(keys::language, kDefaultLanguage);
    ReadLanguage();
}

void LanguageScript::Update() { Apply(); }

// Ask for the name before Register: with two labels in back_txt the next is "back_txt_2", but once
// it is registered the same call gives "back_txt_3".
std::string LanguageScript::NameOf(const Slot& slot) const {
    if (!slot.list) return slot.name;
    return std::string(slot.name) + "_" + std::to_string((this->*slot.list).size());
}

void LanguageScript::Register(const Slot& slot, Text& label) {
    if (slot.one) this->*slot.one = label;
    if (slot.list) (this->*slot.list).emplace_back(label);
}

void LanguageScript::SelectLanguage(int id) {
    if (id != 0 && id != 1) return;
    language = id;
    profile().WriteInt(keys::language, id);
    Apply();
}

// A field with no row here gets no text from this table. Both unlock labels share buy_str, and a
// list field sets all its widgets from one row.
void LanguageScript::TextTable(TextRows& rows) const {
    rows(free_money_txt, free_money_str)(more_games_txt, more_games_str)(rate_game_txt, rate_game_str)(
        unlock_car_txt, buy_str)(unlock_track_txt, buy_str)(weight_txt, weight_str)(power_txt, power_str)(
        customize_txt, cuztomize_str)(start_txt, start_str)(title_buy_car_txt, title_buy_car_str)(
        title_buy_track_txt, title_buy_track_str)(color_txt, color_str)(color_rims_txt, color_rims_str)(
        enable_sound_txt, enable_sound_str)(very_low_txt, very_low_str)(low_txt, low_str)(medium_txt, medium_str)(
        high_txt, high_str)(very_high_txt, very_high_str)(ultra_txt, ultra_str)(select_mode_txt, select_mode_str)(
        back_txt, back_str)(upgrade_txt, upgrade_str)(speed_txt, speed_str)(brake_txt, brake_str)(
        enginerpm_txt, enginerpm_str)(enginetorque_txt, enginetorque_str)(next_txt, next_str)(yes_txt, yes_str)(no_txt,
                                                                                                                no_str);
}

}  // namespace cs

#include "localization/language_script.h"

#include "localization/language_game_track.h"
#include "platform/engine.h"

namespace cs {

namespace {
// Assigning only a changed text keeps the per-frame pass cheap without changing what shows.
void SetText(const Ref<Text>& widget, const std::string& text) {
    if (widget && widget->text != text) widget->text = text;
}
}  // namespace

void LanguageScript::Start() {
    if (!profile().Contains("language")) profile().WriteInt("language", kDefaultLanguage);
    language = profile().ReadInt("language", 0);
}

void LanguageScript::Update() {
    UpdateTexts();
    UpdateFont();
}

void LanguageScript::SelectLanguage(int id) {
    if (id != 0 && id != 1) return;
    language = id;
    profile().WriteInt("language", id);
    UpdateTexts();
    UpdateFont();
}

void LanguageScript::UpdateTexts() {
    auto set = [this](const Ref<Text>& widget, const LanguageTexts& texts) {
        SetText(widget, PickLanguage(texts, language));
    };
    set(free_money_txt, free_money_str);
    set(more_games_txt, more_games_str);
    set(rate_game_txt, rate_game_str);
    set(unlock_car_txt, buy_str);
    set(unlock_track_txt, buy_str);
    set(weight_txt, weight_str);
    set(power_txt, power_str);
    set(customize_txt, cuztomize_str);
    set(start_txt, start_str);
    set(title_buy_car_txt, title_buy_car_str);
    set(title_buy_track_txt, title_buy_track_str);
    set(color_txt, color_str);
    set(color_rims_txt, color_rims_str);
    set(enable_sound_txt, enable_sound_str);
    set(very_low_txt, very_low_str);
    set(low_txt, low_str);
    set(medium_txt, medium_str);
    set(high_txt, high_str);
    set(ultra_txt, ultra_str);
    set(select_mode_txt, select_mode_str);
    for (const auto& widget : back_txt) set(widget, back_str);
    for (const auto& widget : upgrade_txt) set(widget, upgrade_str);
    const std::vector<Ref<Text>>* pairs[] = {&speed_txt, &brake_txt, &enginerpm_txt, &enginetorque_txt,
                                             &next_txt,  &yes_txt,   &no_txt};
    const LanguageTexts* texts[] = {&speed_str, &brake_str, &enginerpm_str, &enginetorque_str,
                                    &next_str,  &yes_str,   &no_str};
    for (size_t entry = 0; entry < 2; ++entry)
        for (size_t k = 0; k < 7; ++k)
            if (entry < pairs[k]->size()) set((*pairs[k])[entry], *texts[k]);
    for (const LocalizedText& more : more_texts) set(more.widget, more.texts);
}

void LanguageScript::UpdateFont() {
    if (!font_text.empty()) ApplyFontToActiveTexts(scene(), PickLanguage(font_text, language));
}

}  // namespace cs

/*
 * Once a frame it compares the garage's car index with the one last labelled and, only when they
 * differ, rewrites both texts in the profile's language.
 */
#include "menu/car_nameplate.h"

#include "common/garage_choice.h"
#include "common/profile_keys.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "localization/localized_text.h"
#include "store/profile_store.h"

namespace cs {

namespace {

void Label(const Ref<Text>& text, const std::vector<LanguageTexts>& rows, int car, int language) {
    Text* widget = text.get();
    if (!widget) return;
    static const LanguageTexts kNone;
    // An index outside the rows falls back to an empty row, so the previous car's words are
    // cleared.
    const LanguageTexts& row = car >= 0 && car < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(car)] : kNone;
    if (auto* localized = widget->gameObject().Get<LocalizedText>()) localized->texts = row;
    widget->text = PickLanguage(row, language);
}

}  // namespace

void CarNameplate::Update() {
    // As shown_ starts at -1, car 0 is labelled on the first frame too.
    if (GarageChoice::carIndex != shown_) Show(GarageChoice::carIndex);
}

void CarNameplate::Show(int car) {
    shown_ = car;
    const int language = profile().ReadInt(keys::language, keys::kDefaultLanguage);
    Label(car_name_text, names, car, language);
    Label(car_line_text, lines, car, language);
}

}  // namespace cs

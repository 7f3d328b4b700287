#pragma once
// The game's texts: the catalog of data/texts/ (DataDir()), read once, at the start of the
// game (RunGame asks for it first), and the same for everyone after. Builders name a text by
// its id: texts::Pair("common.buy") where a pair of both languages is wanted, or an Id
// constant where a table names its texts once and uses them in several places.
//
// One immutable table rather than a catalog handed down: the texts are the same for every
// scene, and some are read where nothing could hand a catalog down (a component's defaults,
// the key a rebinding waits for); read once and never written, sharing it is safe.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "localization/language_pick.h"
#include "localization/text_catalog.h"

namespace cs::texts {

// The game's catalog: data/texts/ of DataDir(), read on first use.
const TextCatalog& Game();

// Both languages' texts of `id`; an unknown id is logged and shows as itself.
LanguageTexts Pair(std::string_view id);
// One language's text of `id` (a language outside the two shows English, as PickLanguage).
std::string In(std::string_view id, int language);

// A text's id, for tables that name their texts once: it turns into the pair wherever a
// pair is wanted.
struct Id {
    std::string_view name;
    operator LanguageTexts() const { return Pair(name); }
    std::string In(int language) const { return texts::In(name, language); }
};

// `text` with each "{name}" replaced by its value: the numbers in a sentence are formatted
// by code, their place in it is the language's.
std::string Fill(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> values);

}  // namespace cs::texts

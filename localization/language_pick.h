#pragma once
// Per-language arrays: entry i is the text (or font) of language i. An index outside the
// array falls back to language 1 (the default language), then to the first entry.
#include <string>
#include <vector>

#include "common/profile_keys.h"
#include "engine/ui_types.h"

namespace cs {

constexpr int kDefaultLanguage = keys::kDefaultLanguage;

template <class T>
const T& PickLanguage(const std::vector<T>& entries, int language) {
    static const T kEmpty{};
    if (language >= 0 && language < static_cast<int>(entries.size())) return entries[static_cast<size_t>(language)];
    if (static_cast<int>(entries.size()) > kDefaultLanguage) return entries[kDefaultLanguage];
    return entries.empty() ? kEmpty : entries.front();
}

using LanguageTexts = std::vector<std::string>;
using LanguageFonts = std::vector<Font>;

}  // namespace cs

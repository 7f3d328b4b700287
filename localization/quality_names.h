#pragma once
// The graphics levels' names, one table for every screen that shows or picks a level (the
// garage's Graphics tab and the quick race's stepper), by level 0..5 and language.
#include <array>

#include "localization/language_pick.h"

namespace cs {

inline const std::array<LanguageTexts, 6>& QualityNames() {
    static const std::array<LanguageTexts, 6> names = {{
        {"Минимум", "Very low"},
        {"Низкое", "Low"},
        {"Среднее", "Medium"},
        {"Высокое", "High"},
        {"Очень высокое", "Very high"},
        {"Ультра", "Ultra"},
    }};
    return names;
}

}  // namespace cs

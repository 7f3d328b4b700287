#pragma once
// The graphics levels' names, one table for every screen that shows or picks a level (the
// garage's Graphics tab and the quick race's stepper), by level 0..5 and language: the
// texts quality.0 .. quality.5 of data/texts/.
#include <array>

#include "localization/texts.h"

namespace cs {

inline const std::array<LanguageTexts, 6>& QualityNames() {
    static const std::array<LanguageTexts, 6> names = {
        texts::Pair("quality.0"), texts::Pair("quality.1"), texts::Pair("quality.2"),
        texts::Pair("quality.3"), texts::Pair("quality.4"), texts::Pair("quality.5"),
    };
    return names;
}

}  // namespace cs

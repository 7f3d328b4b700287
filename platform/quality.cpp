/*
 * Fills the fixed table of quality levels and guards the index that selects one.
 */
#include "platform/quality.h"

namespace cs {

QualitySettings::QualitySettings()
    : levels_{
          {"Very Low", 0.5f, 0, 0, false, 120},
          {"Low", 0.75f, 512, 0, false, 180},
          {"Medium", 1.0f, 1024, 0, true, 260},
          {"High", 1.0f, 2048, 2, true, 360},
          {"Very High", 1.0f, 2048, 4, true, 480},
          {"Ultra", 1.0f, 4096, 8, true, 650},
      } {}

std::vector<std::string> QualitySettings::names() const {
    std::vector<std::string> out;
    for (const auto& level : levels_) out.push_back(level.name);
    return out;
}

bool QualitySettings::SetQualityLevel(int index) {
    // Refusing a bad index here keeps current_ a valid subscript, since current() reads the table
    // unchecked: with six levels, 5 passes and 6 fails.
    if (index < 0 || index >= levelCount()) return false;
    current_ = index;
    return true;
}

}  // namespace cs

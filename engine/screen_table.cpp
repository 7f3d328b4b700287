#include "engine/screen_table.h"

#include <algorithm>

namespace cs {

void ScreenTable::SetRow(int screen, std::vector<Ref<GameObject>> shows) {
    if (screen < 0) return;
    const auto index = static_cast<size_t>(screen);
    if (rows_.size() <= index) {
        rows_.resize(index + 1);
        defined_.resize(index + 1, false);
    }
    for (const Ref<GameObject>& object : shows)
        if (object && std::find(objects_.begin(), objects_.end(), object) == objects_.end()) objects_.push_back(object);
    rows_[index] = std::move(shows);
    defined_[index] = true;
}

bool ScreenTable::Has(int screen) const {
    return screen >= 0 && static_cast<size_t>(screen) < defined_.size() && defined_[static_cast<size_t>(screen)];
}

const std::vector<Ref<GameObject>>& ScreenTable::Row(int screen) const {
    static const std::vector<Ref<GameObject>> kNone;
    return Has(screen) ? rows_[static_cast<size_t>(screen)] : kNone;
}

void ScreenTable::Apply(int screen) {
    const std::vector<Ref<GameObject>>& row = rows_[static_cast<size_t>(screen)];
    // Hide first, then show: an object in the row is switched off and on at most once.
    for (const Ref<GameObject>& object : objects_)
        if (object && std::find(row.begin(), row.end(), object) == row.end()) object->SetActive(false);
    for (const Ref<GameObject>& object : row)
        if (object) object->SetActive(true);
    current_ = screen;
}

bool ScreenTable::Show(int screen) {
    if (!Has(screen)) return false;
    under_.clear();
    Apply(screen);
    return true;
}

bool ScreenTable::Push(int screen) {
    if (!Has(screen)) return false;
    if (current_ >= 0) under_.push_back(current_);
    Apply(screen);
    return true;
}

bool ScreenTable::Pop() {
    if (under_.empty()) return false;
    const int back = under_.back();
    under_.pop_back();
    Apply(back);
    return true;
}

}  // namespace cs

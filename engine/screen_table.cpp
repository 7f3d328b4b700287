/*
 * Keeps a table of screens indexed by number and a stack of those numbers, and switches objects on
 * and off to match the top one. Show, Push, Replace, ReturnTo and Pop change the stack first and
 * then call Enter, so an enter step already sees the new top. objects_ gathers, without
 * duplicates, what the rows show, and Enter hides whatever in it the new row lacks.
 */
#include "engine/screen_table.h"

#include <algorithm>

namespace cs {

void ScreenStack::Define(int screen, std::vector<Ref<GameObject>> shows, ScreenSteps steps) {
    if (screen < 0) return;
    const auto index = static_cast<size_t>(screen);
    // Screens may be defined in any order: defining 3 first makes four entries, and 0 to 2 stay
    // undefined, so Has rejects them.
    if (screens_.size() <= index) screens_.resize(index + 1);
    // This must come before the move below empties `shows`. Entries are not removed later, so an
    // object dropped by a redefinition is still hidden.
    for (const Ref<GameObject>& object : shows)
        if (object && std::find(objects_.begin(), objects_.end(), object) == objects_.end()) objects_.push_back(object);
    screens_[index] = {std::move(shows), std::move(steps), true};
}

void ScreenStack::SetSteps(int screen, ScreenSteps steps) {
    if (Has(screen)) screens_[static_cast<size_t>(screen)].steps = std::move(steps);
}

void ScreenStack::AddTo(int screen, Ref<GameObject> object) {
    if (!Has(screen) || !object) return;
    // Only the lists change here: an object added to the screen on top is not switched on until
    // the next Enter.
    if (std::find(objects_.begin(), objects_.end(), object) == objects_.end()) objects_.push_back(object);
    screens_[static_cast<size_t>(screen)].shows.push_back(std::move(object));
}

bool ScreenStack::Has(int screen) const {
    return screen >= 0 && static_cast<size_t>(screen) < screens_.size() &&
           screens_[static_cast<size_t>(screen)].defined;
}

const std::vector<Ref<GameObject>>& ScreenStack::Row(int screen) const {
    static const std::vector<Ref<GameObject>> kNone;
    return Has(screen) ? screens_[static_cast<size_t>(screen)].shows : kNone;
}

// Indexes the table unchecked, so `screen` must be defined. The callers test Has, and Pop passes a
// number that was tested when it went on the stack.
void ScreenStack::Enter(int screen) {
    const std::vector<Ref<GameObject>>& row = Row(screen);
    // Hide first, then show: an object in the row is switched off and on at most once.
    for (const Ref<GameObject>& object : objects_)
        if (object && std::find(row.begin(), row.end(), object) == row.end()) object->SetActive(false);
    for (const Ref<GameObject>& object : row)
        if (object) object->SetActive(true);
    // A copy: the step may define screens, which moves the table.
    const std::function<void()> enter = screens_[static_cast<size_t>(screen)].steps.enter;
    if (enter) enter();
}

bool ScreenStack::Show(int screen) {
    if (!Has(screen)) return false;
    stack_ = {screen};
    Enter(screen);
    return true;
}

bool ScreenStack::Push(int screen) {
    if (!Has(screen)) return false;
    stack_.push_back(screen);
    Enter(screen);
    return true;
}

bool ScreenStack::Replace(int screen) {
    if (!Has(screen)) return false;
    if (stack_.empty()) stack_.push_back(screen);
    else stack_.back() = screen;
    Enter(screen);
    return true;
}

bool ScreenStack::ReturnTo(int screen) {
    if (!Has(screen)) return false;
    // The search runs from the top, so the nearest occurrence wins. With the stack 0 1 2 1 3,
    // ReturnTo(1) finds the second 1; base() points just past it, and the erase leaves 0 1 2 1. If
    // `screen` is already on top nothing is erased, but its enter step runs again.
    const auto under = std::find(stack_.rbegin(), stack_.rend(), screen);
    if (under == stack_.rend()) return Replace(screen);
    stack_.erase(under.base(), stack_.end());
    Enter(screen);
    return true;
}

bool ScreenStack::Pop() {
    // The bottom screen stays, so a stack once filled does not become empty again.
    if (stack_.size() < 2) return false;
    stack_.pop_back();
    Enter(stack_.back());
    return true;
}

bool ScreenStack::Back() {
    const int top = current();
    if (top < 0) return false;
    // Copied so that a step which redefines its own screen does not destroy the function while it
    // runs. Its result is final: a step returning false does not fall back to Pop.
    const std::function<bool()> back = screens_[static_cast<size_t>(top)].steps.back;
    return back ? back() : Pop();
}

}  // namespace cs

#pragma once
// ScreenTable: which objects each screen of a scene shows. A screen is a row; showing it
// shows the row's objects and hides every other object the table holds, so a new screen is
// a new row, not a new list of show and hide calls. Objects the table does not hold (panels
// that open over a screen, marks inside one) keep their state. Screens can be stacked: Push
// shows a screen over the current one, Pop goes back to what was under it (settings opened
// from any screen return to it).
#include <vector>

#include "core/ref.h"
#include "engine/game_object.h"

namespace cs {

class ScreenTable {
public:
    // The row of `screen` (0..n): the objects it shows. A later call replaces the row.
    void SetRow(int screen, std::vector<Ref<GameObject>> shows);
    // Shows the screen and forgets the stack; false, and nothing changes, for a screen
    // without a row.
    bool Show(int screen);
    // Shows the screen, remembering the current one to come back to.
    bool Push(int screen);
    // Back to the screen under the top one; false when nothing is under it.
    bool Pop();
    // The screen shown last, or -1 before any.
    int current() const { return current_; }
    bool Has(int screen) const;
    // The objects of a screen's row (empty for an unknown screen).
    const std::vector<Ref<GameObject>>& Row(int screen) const;
    // Every object some row shows.
    const std::vector<Ref<GameObject>>& objects() const { return objects_; }

private:
    void Apply(int screen);

    std::vector<std::vector<Ref<GameObject>>> rows_;
    std::vector<bool> defined_;
    std::vector<Ref<GameObject>> objects_;
    std::vector<int> under_;
    int current_ = -1;
};

}  // namespace cs

#pragma once
// ScreenStack: the screens of a menu scene and the stack of those shown. A screen is a row
// of the objects it shows, a step it runs each time it comes on top and its own way back.
// Showing a screen shows its row and hides every other object some row holds, so a new
// screen is a new row, not a new list of show and hide calls; objects no row holds (panels
// that open over a screen, marks inside one) keep their state.
//
// Screens stack: Push shows a screen over the current one, Pop goes back to what was under
// it (settings opened from any screen return to it), Replace swaps the top for another and
// Show starts the stack again from one screen. Escape asks the top screen (Back): its own
// back step, or else the screen under it.
#include <functional>
#include <vector>

#include "core/ref.h"
#include "engine/game_object.h"

namespace cs {

struct ScreenSteps {
    // Each time the screen comes on top: shown, pushed, swapped in, or uncovered by a pop.
    std::function<void()> enter;
    // Escape while it is on top; true when it did something. Without one, Escape pops.
    std::function<bool()> back;
};

class ScreenStack {
public:
    // The screen `screen` (0..n): the objects it shows and its steps. A later call replaces it.
    void Define(int screen, std::vector<Ref<GameObject>> shows, ScreenSteps steps = {});
    // Only the steps of a screen already defined (a screen whose row another builder set).
    void SetSteps(int screen, ScreenSteps steps);
    // One more object a defined screen shows (another screen's way in, its button).
    void AddTo(int screen, Ref<GameObject> object);

    // Each false, with nothing changed, for a screen that is not defined.
    bool Show(int screen);     // the stack holds only `screen`
    bool Push(int screen);     // over the current one, to come back to it
    bool Replace(int screen);  // in place of the top; what lies under stays
    // Pops down to `screen` when it lies under the top, else puts it in place of the top.
    bool ReturnTo(int screen);
    // Back to the screen under the top one; false when nothing is under it.
    bool Pop();
    // Escape: the top screen's back step, or a pop; false when neither did anything.
    bool Back();

    // The screen on top, or -1 before any.
    int current() const { return stack_.empty() ? -1 : stack_.back(); }
    int depth() const { return static_cast<int>(stack_.size()); }
    bool Has(int screen) const;
    // The objects of a screen's row (empty for an unknown screen).
    const std::vector<Ref<GameObject>>& Row(int screen) const;
    // Every object some row shows.
    const std::vector<Ref<GameObject>>& objects() const { return objects_; }

private:
    struct Screen {
        std::vector<Ref<GameObject>> shows;
        ScreenSteps steps;
        bool defined = false;
    };
    void Enter(int screen);

    std::vector<Screen> screens_;
    std::vector<Ref<GameObject>> objects_;
    std::vector<int> stack_;
};

}  // namespace cs

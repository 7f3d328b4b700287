#pragma once
// ButtonReady: a button that shows whether its press would go through now. While `ready`
// says no it is drawn grey instead of its own colour, so a refused button never stays green
// as if it had worked; with `holdsPress` it takes no press either (a claim with nothing to
// claim), otherwise a press goes on to be refused aloud (the scene's Notice says why). It
// follows `ready` every frame, so a change made anywhere (the money, the network) shows at once.
#include <functional>

#include "engine/component.h"
#include "engine/ui_types.h"

namespace cs {

class ButtonReady : public Component {
    CS_COMPONENT(ButtonReady)
public:
    std::function<bool()> ready;  // none: always ready
    bool holdsPress = false;
    Color waiting = Color::Rgb(78, 84, 98, 0.94f);

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
    void Refresh();
    bool isReady() const { return !ready || ready(); }

private:
    Color own_;
};

}  // namespace cs

#pragma once
// HouseAdBanner: a press on the house banner opens what its creative advertises (the car in
// the garage's carousel, the track in its list), as a network's banner opens its page.
#include <functional>

#include "engine/component.h"

namespace cs {

class HouseAdBanner : public Component {
    CS_COMPONENT(HouseAdBanner)
public:
    std::function<void()> open;  // none: the press does nothing

    void Open() {
        if (open) open();
    }
};

}  // namespace cs

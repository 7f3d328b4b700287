#pragma once
// LoadingScreen: what the garage and a track show while the next scene loads in the
// background: a dark background, a title, a bar and its percentage. MenuScript and
// PlayManager both name its five parts as fields; each LoadAsync is their own start of the
// load and FollowLoad with their row of parts.
#include <memory>

#include "core/routine.h"
#include "engine/scene_manager.h"
#include "engine/ui_types.h"

namespace cs {

class Text;
class Slider;

struct LoadingScreen {
    Ref<GameObject> panel_background, loading, slider_obj;
    Ref<Slider> slider;
    Ref<Text> progressText;

    // The parts as a component with the five fields names them.
    template <class Owner>
    static LoadingScreen Of(const Owner& owner) {
        return {owner.panel_background, owner.loading, owner.slider_obj, owner.slider, owner.progressText};
    }
};

// Shows the screen, then moves the bar and the percentage with the load every frame; they
// reach their end (100%) just before the new scene replaces this one.
Routine FollowLoad(LoadingScreen screen, std::shared_ptr<const AsyncLoad> load);

}  // namespace cs

/*
 * Runs the loading screen as a coroutine that polls the load once a frame; a null load ends it
 * once the parts are shown.
 */
#include "common/loading_screen.h"

#include "core/number_format.h"
#include "core/vec.h"
#include "engine/ui.h"

namespace cs {

Routine FollowLoad(LoadingScreen screen, std::shared_ptr<const AsyncLoad> load) {
    for (const Ref<GameObject>* part : {&screen.panel_background, &screen.loading, &screen.slider_obj})
        if (*part) (*part)->SetActive(true);
    if (screen.slider) screen.slider->SetEnabled(true);
    while (load && !load->isDone()) {
        // Progress 0.9 already fills the bar, so 0.45 reads as 50%.
        const float p = Clamp01(load->progress() / 0.9f);
        if (screen.slider) screen.slider->SetValue(p);
        if (screen.progressText) screen.progressText->text = FormatSingle(p * 100) + "%";
        co_await NextFrame();
    }
}

}  // namespace cs

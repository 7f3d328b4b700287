/*
 * Hides the details panel and shows the selection panel, skipping unset ones.
 */
#include "tuning/tuning_auto.h"

#include "engine/game_object.h"

namespace cs {

void Tuning_Auto::Bumper_F() {
    if (details_panel) details_panel->SetActive(false);
    if (select_panel) select_panel->SetActive(true);
}

}  // namespace cs

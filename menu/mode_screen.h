#pragma once
// ModeScreen: the garage's mode screen, between the car and the tracks. Each mode's card
// writes "TrackMode" (1 free drift, 2 time attack) and shows its mark and the way on to the
// tracks; the way back returns to the car on display.
#include "core/fields.h"
#include "menu/menu_part.h"

namespace cs {

class ModeScreen : public MenuPart {
    CS_COMPONENT(ModeScreen)
public:
    Ref<GameObject> panel_mode;
    Ref<GameObject> easy_drift_ok, time_drift_ok;  // the chosen mode's mark
    Ref<GameObject> next_track_btn;
    Ref<GameObject> back_garage_btn;
    CS_FIELDS(panel_mode, easy_drift_ok, time_drift_ok, next_track_btn, back_garage_btn)

    void NextMode_btn();
    // 1 or 2; any other mode does nothing.
    void SelectMode(int mode);
    void BackGarage_btn();
};

}  // namespace cs

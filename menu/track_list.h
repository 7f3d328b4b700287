#pragma once
// TrackList: the garage's track screen. One preview per track, the one on show shown
// (MenuScript::TrackIndex); the arrows step round them and store the track as "TrackIndex"
// (1-based); Play loads the track on show behind the loading bar, handing it the run as a
// RunSetup. The price and the purchase are the shop's (GarageShop).
#include <vector>

#include "core/fields.h"
#include "menu/menu_part.h"

namespace cs {

class TrackList : public MenuPart {
    CS_COMPONENT(TrackList)
public:
    Ref<GameObject> track_panel_drift;      // the track card
    std::vector<Ref<GameObject>> Trackobj;  // one preview per track, index = track index
    Ref<GameObject> prev_track, next_track;
    Ref<GameObject> back_mode_btn;
    Ref<GameObject> play_btn;
    CS_FIELDS(track_panel_drift, Trackobj, prev_track, next_track, back_mode_btn, play_btn)

    // The mode screen's Next: the track screen for the track on show.
    void NextTrack_btn();
    void PrevTrack();
    void NextTrack();
    void BackMode_btn();
    // Once: a double press starts one load; an index outside the price table loads nothing.
    void PlayGame();
    // Plays the track on display as the story map's level `careerLevel` (0: a plain run).
    void PlayCareerLevel(int careerLevel);
    // The track screens' enter step: the preview of the track on show, the others hidden.
    void ShowTrackPreview();

private:
    void Step(int step);
};

}  // namespace cs

// MenuScript: the mode screen, the track carousel, the track purchase and Play.
#include "menu/menu_script.h"

#include "common/profile_keys.h"
#include "core/table_index.h"
#include "engine/engine.h"
#include "menu/run_choice.h"

namespace cs {

// Opens with no mode marked, even when the profile holds one from before.
void MenuScript::NextMode_btn() { SetScreen(Screen::Mode); }

void MenuScript::SelectMode(int mode) {
    if (mode != 1 && mode != 2) return;
    profile().WriteInt(keys::TrackMode, mode);
    SetScreen(mode == 1 ? Screen::ModeFree : Screen::ModeTime);
}

void MenuScript::BackMode_btn() { SetScreen(Screen::Mode); }

void MenuScript::NextTrack_btn() {
    // Needed on entry because StepTrack, the other place that sets the previews, has not run yet.
    ShowTrackPreview();
    showTrackinfo();
}

// The preview of the track on show; the others stay hidden on the track screen.
void MenuScript::ShowTrackPreview() {
    for (size_t i = 0; i < Trackobj.size(); ++i)
        if (Trackobj[i]) Trackobj[i]->SetActive(static_cast<int>(i) == TrackIndex);
}

void MenuScript::StepTrack(int step) {
    // The carousel's length is the number of previews, while prices have their own table;
    // ShowShelf and PlayGame check the index against that one.
    if (Trackobj.empty()) return;
    TrackIndex = WrapIndex(TrackIndex, step, static_cast<int>(Trackobj.size()));
    ShowTrackPreview();
    showTrackinfo();
    // Stored one-based: index 2 is written as 3, the same number PlayGame passes as the scene to
    // load.
    profile().WriteInt(keys::TrackIndex, TrackIndex + 1);
}

void MenuScript::PrevTrack() { StepTrack(-1); }
void MenuScript::NextTrack() { StepTrack(+1); }

void MenuScript::showTrackinfo() { ShowShelf(TrackShelf()); }

void MenuScript::UnlockButtonsTrack(int id) {
    if (id == 1) SetScreen(Screen::TracksOwned);
    if (id == 2) SetScreen(Screen::Tracks);
}

void MenuScript::ShowBuyPanel_track() { OpenPurchase(TrackShelf()); }
// Like the car's, this closes to the for-sale screen without reading ownership.
void MenuScript::Close_buy_tracks() { SetScreen(Screen::Tracks); }
void MenuScript::Buy_Track() { BuyFrom(TrackShelf()); }

// The run goes to the track as a value: the car on display, the track, the mode chosen and
// the story map's level when the map started it.
void MenuScript::PlayGame() {
    if (loadStarted_ || !InTable(cost_tracks, TrackIndex)) return;
    RunSetup run = StandingRun(TrackIndex);
    run.mode = profile().ReadInt(keys::TrackMode, 0);
    StartRoutine(LoadAsync(TrackIndex + 1, run));
}

}  // namespace cs

#include "menu/track_list.h"

#include "common/profile_keys.h"
#include "core/table_index.h"
#include "engine/engine.h"
#include "menu/garage_shop.h"
#include "menu/menu_script.h"
#include "menu/run_choice.h"
#include "store/profile_store.h"

namespace cs {

void TrackList::NextTrack_btn() {
    if (auto* shop = gameObject().Get<GarageShop>()) shop->showTrackinfo();
}

void TrackList::ShowTrackPreview() {
    for (size_t i = 0; i < Trackobj.size(); ++i)
        if (Trackobj[i]) Trackobj[i]->SetActive(static_cast<int>(i) == MenuScript::TrackIndex);
}

void TrackList::Step(int step) {
    if (Trackobj.empty()) return;
    MenuScript::TrackIndex = WrapIndex(MenuScript::TrackIndex, step, static_cast<int>(Trackobj.size()));
    NextTrack_btn();
    profile().WriteInt(keys::TrackIndex, MenuScript::TrackIndex + 1);
}

void TrackList::PrevTrack() { Step(-1); }
void TrackList::NextTrack() { Step(+1); }

void TrackList::BackMode_btn() {
    if (MenuScript* m = menu()) m->SetScreen(MenuScript::Screen::Mode);
}

// The run goes to the track as a value: the car on display, the track, the mode chosen and
// the story map's level when the map started it.
void TrackList::PlayGame() { PlayCareerLevel(0); }

void TrackList::PlayCareerLevel(int careerLevel) {
    MenuScript* m = menu();
    if (!m || m->loadStarted() || !InTable(m->cost_tracks, MenuScript::TrackIndex)) return;
    RunSetup run = StandingRun(MenuScript::TrackIndex);
    run.mode = profile().ReadInt(keys::TrackMode, 0);
    run.careerLevel = careerLevel;
    StartRoutine(m->LoadAsync(MenuScript::TrackIndex + 1, run));
}

}  // namespace cs

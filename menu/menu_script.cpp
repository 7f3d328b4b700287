/*
 * Starts the garage menu, loads the next scene and passes the menu's named operations on to the
 * controllers on the same object. Start resets the choices before the carousel, the shop and the
 * settings run, as they work from them. A load raises loadStarted_, shows the loading screen and
 * is then followed by the Routine that LoadAsync returns.
 */
#include "menu/menu_script.h"

#include "common/loading_screen.h"
#include "common/profile_keys.h"
#include "core/table_index.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "menu/car_carousel.h"
#include "menu/garage_settings.h"
#include "menu/garage_shop.h"
#include "menu/mode_screen.h"
#include "menu/track_list.h"
#include "net/url_opener.h"
#include "profile/shop.h"
#include "race/camera_move.h"
#include "store/profile_store.h"

namespace cs {

void MenuScript::Start() {
    if (!profile().Contains(keys::SetCar)) profile().WriteInt(keys::SetCar, 0);
    // Both names refer to the process-wide choice, which outlives the scene, so without this reset
    // the menu would open on the car and track of an earlier visit.
    TrackIndex = 0;
    CarIndex = 0;
    if (auto* carousel = gameObject().Get<CarCarousel>()) carousel->Begin();
    showCarinfo();
    if (!profile().Contains(keys::Control)) profile().WriteString(keys::Control, "button");
    if (auto* settings = gameObject().Get<GarageSettings>()) settings->Begin();
}

void MenuScript::SetScreen(Screen s) { screens.Show(static_cast<int>(s)); }

void MenuScript::more_rate_games_btn(int id) {
    // The empty std::string branch makes the whole expression a temporary copy, and binding it to
    // the const reference keeps that copy alive to the end of the function.
    const std::string& url = id == 2 ? gameStoreUrl : id == 1 ? developerStoreUrl : std::string();
    if (!url.empty()) engine().urls().Open(url);
}

Routine MenuScript::LoadAsync(int SceneIndex) { return LoadAsync(SceneIndex, {}); }

// A plain function, not a coroutine: the flag, the request and the loading screen are all done
// before the caller gets its Routine, so a second press in the same frame already sees
// loadStarted(). It does not test the flag itself; the caller does that first.
Routine MenuScript::LoadAsync(int SceneIndex, std::any run) {
    loadStarted_ = true;
    load_ = engine().scenes().LoadSceneAsync(SceneIndex, std::move(run));
    if (!load_) {
        loadStarted_ = false;  // an unknown scene: the menu stays usable
        return {};
    }
    // Reached only with a load under way, so a refused scene index never leaves the player on the
    // loading screen.
    SetScreen(Screen::Loading);
    return FollowLoad(LoadingScreen::Of(*this), load_);
}

// Part and the argument types are deduced from the member pointer, so
// Forward(&ModeScreen::SelectMode, mode) looks up a ModeScreen and calls it. The argument types
// must match the operation's exactly, since they are deduced from both sides. The body is in this
// .cpp, so the calls that use it belong here too, where the controllers' headers are included.
// With no such controller on the object the call does nothing.
template <class Part, class... Arguments>
void MenuScript::Forward(void (Part::*operation)(Arguments...), Arguments... arguments) {
    if (Part* part = gameObject().Get<Part>()) (part->*operation)(arguments...);
}

void MenuScript::PrevCar() { Forward(&CarCarousel::PrevCar); }
void MenuScript::NextCar() { Forward(&CarCarousel::NextCar); }
void MenuScript::ShowBuyPanel_car() { Forward(&GarageShop::ShowBuyPanel_car); }
void MenuScript::Close_buy_cars() { Forward(&GarageShop::Close_buy_cars); }
void MenuScript::BuyCar() { Forward(&GarageShop::BuyCar); }
void MenuScript::Close_panel_not_money() { Forward(&GarageShop::Close_panel_not_money); }
void MenuScript::BackGarage_btn() { Forward(&ModeScreen::BackGarage_btn); }
void MenuScript::NextMode_btn() { Forward(&ModeScreen::NextMode_btn); }
void MenuScript::SelectMode(int mode) { Forward(&ModeScreen::SelectMode, mode); }
void MenuScript::NextTrack_btn() { Forward(&TrackList::NextTrack_btn); }
void MenuScript::PrevTrack() { Forward(&TrackList::PrevTrack); }
void MenuScript::NextTrack() { Forward(&TrackList::NextTrack); }
void MenuScript::ShowBuyPanel_track() { Forward(&GarageShop::ShowBuyPanel_track); }
void MenuScript::Close_buy_tracks() { Forward(&GarageShop::Close_buy_tracks); }
void MenuScript::Buy_Track() { Forward(&GarageShop::Buy_Track); }
void MenuScript::BackMode_btn() { Forward(&TrackList::BackMode_btn); }
void MenuScript::PlayGame() { Forward(&TrackList::PlayGame); }
void MenuScript::PlayCareerLevel(int level) { Forward(&TrackList::PlayCareerLevel, level); }
void MenuScript::Options() { Forward(&GarageSettings::Options); }
void MenuScript::BackOptions() { Forward(&GarageSettings::BackOptions); }
void MenuScript::UpdateAudio() { Forward(&GarageSettings::UpdateAudio); }
void MenuScript::SelectQualityGame(int quality) { Forward(&GarageSettings::SelectQualityGame, quality); }
void MenuScript::ShowQualityChosen() { Forward(&GarageSettings::ShowQualityChosen); }
void MenuScript::showCarinfo() { Forward(&GarageShop::showCarinfo); }
void MenuScript::UnlockButtonsCars(int id) { Forward(&GarageShop::UnlockButtonsCars, id); }
void MenuScript::UnlockButtonsBuy(int id) { Forward(&GarageShop::UnlockButtonsBuy, id); }
void MenuScript::showTrackinfo() { Forward(&GarageShop::showTrackinfo); }
void MenuScript::UnlockButtonsTrack(int id) { Forward(&GarageShop::UnlockButtonsTrack, id); }

}  // namespace cs

#pragma once
// MenuScript: the garage's menu. It owns the scene's screen stack, the bars every screen
// shares, the cars and the price tables, and the loading of the next scene; each screen's
// code is its controller's, beside it on the same object: the car carousel (CarCarousel),
// the shops (GarageShop), the modes (ModeScreen), the tracks (TrackList) and the settings
// (GarageSettings). The buttons bind to the controllers; the operations other components,
// the tests and the tools name on MenuScript forward to them.
//
// The process-wide choices live here: the car on display and the chosen track, both 0 at
// every menu start. A run takes them to its track as a RunSetup.
//
// Once a load has started no purchase, no second Play and no second load happen, so a
// double press charges one price and starts one load. An index outside any table does
// nothing.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "common/garage_choice.h"
#include "core/fields.h"
#include "engine/component.h"
#include "engine/scene_manager.h"
#include "engine/screen_table.h"
#include "engine/ui.h"

namespace cs {

class CarCarousel;
class GarageSettings;
class GarageShop;
class ModeScreen;
class TrackList;

class MenuScript : public Component {
    CS_COMPONENT(MenuScript)
public:
    // The garage's car and track, the process-wide choices.
    static inline int& CarIndex = GarageChoice::carIndex;
    static inline int& TrackIndex = GarageChoice::trackIndex;

    // The screens, rows of `screens` (garage/menu_screen_table.cpp).
    enum class Screen {
        Garage,         // a car for sale: its price and the buy button
        GarageOwned,    // an owned car: Next and Customize
        CarPurchase,    // "Buy this car?" over the garage
        Mode,           // the two modes, none chosen yet
        ModeFree,       // free drift chosen: its mark and Next
        ModeTime,       // time attack chosen
        Tracks,         // a track for sale
        TracksOwned,    // an owned track: Play
        TrackPurchase,  // "Buy this track?" over the track screen
        Settings,       // over whichever screen opened it
        Loading,
        Customize,     // an owned car customised: paint, upgrades, the way to the tuning screen
        Tuning,        // the parts shop of the car on display
        Achievements,  // the three ladders and their claims, over the garage
        StoryMap,      // the sectors and levels, over the mode screen
    };
    ScreenStack screens;

    std::vector<Ref<GameObject>> Cars;  // car templates, index = car index
    Ref<GameObject> playerObj;          // run time: the car on display
    std::vector<int> cost_cars;         // money, by car index
    std::vector<int> cost_tracks;       // money, by track index
    // What the screens share: the two bars and the car screen's buttons.
    Ref<GameObject> top_panel, bottom_panel;
    Ref<GameObject> next_mode_btn, customize_btn, prev_car, next_car;
    // Store links (scene settings): id 2 the game's own page, id 1 the maker's listing.
    std::string gameStoreUrl;
    std::string developerStoreUrl;
    // The loading screen.
    Ref<GameObject> panel_background, loading, slider_obj;
    Ref<Slider> slider;
    Ref<Text> progressText;
    CS_FIELDS(Cars, top_panel, bottom_panel, next_mode_btn, customize_btn, prev_car, next_car, panel_background,
              loading, slider_obj, slider, progressText)

    void Start() override;

    void more_rate_games_btn(int id);

    void SetScreen(Screen screen);
    Screen screen() const { return static_cast<Screen>(screens.current()); }
    // True from the first Play (or other load) on: the menu is on its way out.
    bool loadStarted() const { return loadStarted_; }
    Routine LoadAsync(int SceneIndex);
    // The same, handing `run` to the scene (a RunSetup for a track).
    Routine LoadAsync(int SceneIndex, std::any run);

    // The controllers' operations, by the names the game has always given them.
    void PrevCar();
    void NextCar();
    void ShowBuyPanel_car();
    void Close_buy_cars();
    void BuyCar();
    void Close_panel_not_money();
    void BackGarage_btn();
    void NextMode_btn();
    void SelectMode(int mode);
    void NextTrack_btn();
    void PrevTrack();
    void NextTrack();
    void ShowBuyPanel_track();
    void Close_buy_tracks();
    void Buy_Track();
    void BackMode_btn();
    void PlayGame();
    void PlayCareerLevel(int level);
    void Options();
    void BackOptions();
    void UpdateAudio();
    void SelectQualityGame(int quality);
    void ShowQualityChosen();
    void showCarinfo();
    void UnlockButtonsCars(int id);
    void UnlockButtonsBuy(int id);
    void showTrackinfo();
    void UnlockButtonsTrack(int id);

private:
    template <class Part, class... Arguments>
    void Forward(void (Part::*operation)(Arguments...), Arguments... arguments);

    bool loadStarted_ = false;
    std::shared_ptr<const AsyncLoad> load_;
};

}  // namespace cs

#pragma once
// MenuScript: the menu controller. The garage shows one car on its display spot, steps
// through the cars, shows their stat bars and sells them; the mode and track screens pick
// the mode, show and sell the tracks and load the chosen one behind a loading bar; the
// settings buttons switch the sound and the graphics quality.
//
// Its operations set whole screens from `screens`, the scene's table of which objects each
// screen shows; panels that open over a screen (the warning about money) and the marks
// inside one (the track on show) are switched on their own. The code is split by area:
// menu_script.cpp (start-up, screens, the two shops, loading), menu_script_garage.cpp (the
// car carousel and its purchase), menu_script_tracks.cpp (mode and track selection) and
// menu_script_settings.cpp.
//
// The process-wide choices it hands to the track scene live here: the car on display
// (spawned by the race) and the chosen track. Both are set to 0 at every menu start.
//
// Guards beyond the plain rules: an owned car or track is never sold again, and once a load
// has started no purchase, no second Play and no second load happen, so a double press
// charges one price and starts one load. An index outside any table does nothing.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "common/garage_choice.h"
#include "core/fields.h"
#include "engine/audio.h"
#include "engine/component.h"
#include "engine/scene_manager.h"
#include "engine/screen_table.h"
#include "engine/ui.h"

namespace cs {

class CameraMove;

class MenuScript : public Component {
    CS_COMPONENT(MenuScript)
public:
    // The garage's car and track, the process-wide choices the track scene reads.
    static inline int& CarIndex = GarageChoice::carIndex;
    static inline int& TrackIndex = GarageChoice::trackIndex;

    // The screens, rows of `screens`.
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

    // Garage.
    std::vector<Ref<GameObject>> Cars;  // car templates, index = car index
    Ref<GameObject> point;              // display spot: position and rotation of the car on display
    Ref<GameObject> playerObj;          // run time: the car on display
    std::vector<int> cost_cars;         // money, by car index
    std::vector<int> car_power;         // power bar figure, by car index
    Ref<Text> price_car_text;
    Ref<GameObject> Cost;  // price tag, shared with the track screen
    Ref<GameObject> unlock_car_btn;
    Ref<GameObject> buy_car_panel;
    Ref<Text> car_price;
    Ref<GameObject> panel_not_money;
    Ref<GameObject> next_mode_btn;
    Ref<GameObject> customize_btn;
    Ref<GameObject> prev_car, next_car;
    Ref<AudioSource> BuySound;    // a purchase went through
    Ref<AudioSource> ErrorSound;  // a purchase the balance does not cover
    Ref<Slider> VehicleSpeed, VehicleWeight, VehiclePower, VehicleEngineRPM, VehicleEngineTorque, VehicleBrake;
    Ref<CameraMove> camera;
    std::string money_txt;  // run time: " $"

    // Stat bar maxima applied at start-up (scene values; defaults are the garage's standard bars).
    float maxSpeedBar = 350, maxWeightBar = 2000, maxPowerBar = 800;
    float maxEngineRPMBar = 4500, maxEngineTorqueBar = 4000, maxBrakeBar = 3500;
    float cameraDistance = 6;

    // Store links (scene settings): id 2 the game's own page, id 1 the maker's listing.
    std::string gameStoreUrl;
    std::string developerStoreUrl;

    // Mode and track screens.
    Ref<GameObject> panel_mode;
    Ref<GameObject> easy_drift_ok, time_drift_ok;
    Ref<GameObject> next_track_btn;
    Ref<GameObject> back_garage_btn;
    Ref<GameObject> back_mode_btn;
    Ref<GameObject> track_panel_drift;
    std::vector<Ref<GameObject>> Trackobj;  // one preview per track, index = track index
    Ref<GameObject> prev_track, next_track;
    std::vector<int> cost_tracks;  // money, by track index
    Ref<Text> price_track_text;
    Ref<GameObject> unlock_track_btn;
    Ref<GameObject> buy_track_panel;
    Ref<Text> track_price;
    Ref<GameObject> play_btn;
    Ref<GameObject> top_panel, bottom_panel;
    Ref<GameObject> panel_background, loading, slider_obj;
    Ref<Slider> slider;
    Ref<Text> progressText;

    // Settings.
    Ref<Toggle> audioToggle;
    Ref<GameObject> options_panel;
    Ref<GameObject> setting_btn;
    Ref<GameObject> back_setting_btn;
    std::vector<Ref<GameObject>> quality_mark;  // the Graphics tab's marks, by level
    CS_FIELDS(Cars, point, price_car_text, Cost, unlock_car_btn, buy_car_panel, car_price, panel_not_money,
              next_mode_btn, customize_btn, prev_car, next_car, BuySound, ErrorSound, VehicleSpeed, VehicleWeight,
              VehiclePower, VehicleEngineRPM, VehicleEngineTorque, VehicleBrake, camera, panel_mode, easy_drift_ok,
              time_drift_ok, next_track_btn, back_garage_btn, back_mode_btn, track_panel_drift, Trackobj, prev_track,
              next_track, price_track_text, unlock_track_btn, buy_track_panel, track_price, play_btn, top_panel,
              bottom_panel, panel_background, loading, slider_obj, slider, progressText, audioToggle, options_panel,
              setting_btn, back_setting_btn, quality_mark)

    void Start() override;
    void Update() override;

    // Garage buttons.
    void PrevCar();
    void NextCar();
    void ShowBuyPanel_car();
    void Close_buy_cars();
    void BuyCar();
    void Close_panel_not_money();
    void BackGarage_btn();
    void more_rate_games_btn(int id);

    // Mode and track buttons.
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

    // Settings buttons.
    void Options();
    void BackOptions();
    void UpdateAudio();
    void SelectQualityGame(int quality);
    void ShowQualityChosen();

    void showCarinfo();
    // 1: the car on display is owned, 2: it is for sale.
    void UnlockButtonsCars(int id);
    // 1: a car was bought, 2: the balance was short, 3: a track was bought.
    void UnlockButtonsBuy(int id);
    void showTrackinfo();
    // 1: the track on show is owned, 2: it is for sale.
    void UnlockButtonsTrack(int id);
    Routine LoadAsync(int SceneIndex);
    // The same, handing `run` to the scene (a RunSetup for a track).
    Routine LoadAsync(int SceneIndex, std::any run);

    void SetScreen(Screen screen);
    Screen screen() const { return static_cast<Screen>(screens.current()); }
    // True from the first Play (or other load) on: the menu is on its way out.
    bool loadStarted() const { return loadStarted_; }

private:
    // One of the garage's two shops: what it sells, at what price, and the screens and
    // texts it shows that on. The car and track operations are this code with their row.
    struct Shelf {
        const std::vector<int>& prices;
        int index;
        std::string ownedKey;       // "car3_buy", "track0_buy"
        const Ref<Text>& priceTag;  // the price on the tag under the screen
        const Ref<Text>& askPrice;  // the price on the confirmation
        Screen forSale, owned, purchase;
        int boughtId;  // UnlockButtonsBuy's id for a purchase
    };
    Shelf CarShelf() const;
    Shelf TrackShelf() const;
    bool Owns(const Shelf& shelf) const;
    void ShowShelf(const Shelf& shelf);
    void OpenPurchase(const Shelf& shelf);
    void BuyFrom(const Shelf& shelf);

    void StepCar(int step);
    void SpawnDisplayedCar();
    void RemoveDisplayedCar();
    void StepTrack(int step);
    void ShowTrackPreview();
    void ApplyStoredSettings();
    void SetBarMaxima();
    void ReadStatBars();

    bool loadStarted_ = false;
    std::shared_ptr<const AsyncLoad> load_;
};

}  // namespace cs

#include "menu/menu_script.h"

#include "platform/engine.h"
#include "platform/number_format.h"
#include "platform/rigidbody.h"
#include "race/camera_move.h"
#include "race/score_drift.h"
#include "vehicle/vehicle_controller.h"

namespace cs {

int MenuScript::CarIndex = 0;
int MenuScript::TrackIndex = 0;

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(const Ref<Text>& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

template <class T>
bool InTable(const std::vector<T>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size());
}

int Wrap(int index, int step, int count) {
    index += step;
    if (index < 0) return count - 1;
    if (index >= count) return 0;
    return index;
}

void SetBar(const Ref<Slider>& bar, float value) {
    if (bar) bar->SetValue(value);
}

void SetBarMax(const Ref<Slider>& bar, float maximum) {
    if (bar) bar->maxValue = maximum;
}

}  // namespace

// ---- start-up ---------------------------------------------------------------------------

void MenuScript::Start() {
    money_txt = " $";
    if (!profile().Contains("SetCar")) profile().WriteInt("SetCar", 0);
    TrackIndex = 0;
    CarIndex = 0;
    SpawnDisplayedCar();
    showCarinfo();
    if (!profile().Contains("Control")) profile().WriteString("Control", "button");
    if (!profile().Contains("Audio")) profile().WriteString("Audio", "ON");
    if (camera) camera->distance = cameraDistance;
    ApplyStoredSettings();
    SetBarMaxima();
}

void MenuScript::ApplyStoredSettings() {
    const std::string audio = profile().ReadString("Audio", "ON");
    if (audioToggle && audio == "OFF") audioToggle->SetIsOn(false);
    if (audioToggle && audio == "ON") audioToggle->SetIsOn(true);
    if (profile().ReadInt("start_game", 0) == 1)
        engine().quality().SetQualityLevel(profile().ReadInt("QualitySettings", 0));
    UpdateAudio();
}

void MenuScript::SetBarMaxima() {
    SetBarMax(VehicleSpeed, maxSpeedBar);
    SetBarMax(VehicleWeight, maxWeightBar);
    SetBarMax(VehiclePower, maxPowerBar);
    SetBarMax(VehicleEngineRPM, maxEngineRPMBar);
    SetBarMax(VehicleEngineTorque, maxEngineTorqueBar);
    SetBarMax(VehicleBrake, maxBrakeBar);
}

// ---- garage -----------------------------------------------------------------------------

void MenuScript::Update() { ReadStatBars(); }

// The bars read the controller every frame, so upgrades applied to the car show at once.
void MenuScript::ReadStatBars() {
    GameObject* car = playerObj.get();
    if (!car) return;
    if (auto* controller = car->Get<VehicleController>()) {
        SetBar(VehicleSpeed, controller->maxSpeed);
        SetBar(VehicleEngineRPM, controller->maxEngineRPM);
        SetBar(VehicleEngineTorque, controller->engineTorque);
        SetBar(VehicleBrake, controller->brakeTorque);
        controller->engineRunning = false;
    }
    if (auto* body = car->Get<Rigidbody>()) SetBar(VehicleWeight, body->mass);
    if (InTable(car_power, CarIndex)) SetBar(VehiclePower, static_cast<float>(car_power[static_cast<size_t>(CarIndex)]));
}

void MenuScript::SpawnDisplayedCar() {
    if (!InTable(Cars, CarIndex) || !point) return;
    GameObject* templateCar = Cars[static_cast<size_t>(CarIndex)].get();
    if (!templateCar) return;
    GameObject& car = scene().Instantiate(*templateCar, point->transform.position(), point->transform.rotation());
    playerObj = car;
    if (auto* scoring = car.Get<ScoreDrift>()) scoring->SetEnabled(false);
}

// The car on display carries one of the car tags; only objects that are cars are removed,
// so a scene object that happens to share a tag is never taken for the car.
void MenuScript::RemoveDisplayedCar() {
    static const char* const kCarTags[] = {"Player_Car", "Player", "Untagged"};
    for (size_t pass = 0; pass < Cars.size(); ++pass) {
        for (const char* tag : kCarTags) {
            for (GameObject* found : scene().FindGameObjectsWithTag(tag)) {
                if (!found->Get<VehicleController>()) continue;
                scene().Destroy(*found);
                break;
            }
        }
    }
}

void MenuScript::StepCar(int step) {
    if (Cars.empty()) return;
    CarIndex = Wrap(CarIndex, step, static_cast<int>(Cars.size()));
    RemoveDisplayedCar();
    SpawnDisplayedCar();
    profile().WriteInt("SetCar", CarIndex);
    showCarinfo();
}

void MenuScript::PrevCar() { StepCar(-1); }
void MenuScript::NextCar() { StepCar(+1); }

void MenuScript::showCarinfo() {
    if (!InTable(cost_cars, CarIndex)) return;
    if (profile().ReadInt("car" + std::to_string(CarIndex) + "_buy", 0) == 1) {
        UnlockButtonsCars(1);
        return;
    }
    UnlockButtonsCars(2);
    if (price_car_text) price_car_text->text = std::to_string(cost_cars[static_cast<size_t>(CarIndex)]) + money_txt;
}

void MenuScript::UnlockButtonsCars(int id) {
    if (id != 1 && id != 2) return;
    const bool owned = id == 1;
    Show(next_mode_btn, owned);
    Show(unlock_car_btn, !owned);
    Show(Cost, !owned);
    // The price tag is shared with the track screen: it shows the car's price here.
    Show(price_car_text, true);
    Show(price_track_text, false);
    Show(customize_btn, owned);
}

void MenuScript::UnlockButtonsBuy(int id) {
    switch (id) {
        case 1:
            Show(next_mode_btn, true);
            Show(unlock_car_btn, false);
            Show(buy_car_panel, false);
            Show(prev_car, true);
            Show(next_car, true);
            Show(Cost, false);
            Show(customize_btn, true);
            if (BuySound) BuySound->Play();
            break;
        case 2:
            Show(panel_not_money, true);
            if (ErrorSound) ErrorSound->Play();
            break;
        case 3:
            Show(unlock_track_btn, false);
            Show(play_btn, true);
            Show(buy_track_panel, false);
            Show(prev_track, true);
            Show(next_track, true);
            Show(Cost, false);
            Show(customize_btn, false);
            if (BuySound) BuySound->Play();
            break;
        default: break;
    }
}

void MenuScript::ShowBuyPanel_car() {
    Show(buy_car_panel, true);
    Show(unlock_car_btn, false);
    if (car_price && price_car_text) car_price->text = price_car_text->text;
    Show(prev_car, false);
    Show(next_car, false);
}

void MenuScript::Close_buy_cars() {
    Show(buy_car_panel, false);
    Show(unlock_car_btn, true);
    Show(prev_car, true);
    Show(next_car, true);
}

// True when bought. Nothing happens for a bad index, an owned item or during a load; a
// short balance opens the not-enough-money panel.
bool MenuScript::Buy(const std::vector<int>& prices, int index, const std::string& ownershipKey) {
    if (loadStarted_ || !InTable(prices, index)) return false;
    if (profile().ReadInt(ownershipKey, 0) == 1) return false;
    const int price = prices[static_cast<size_t>(index)];
    if (profile().ReadInt("TotalMoney", 0) < price) {
        UnlockButtonsBuy(2);
        return false;
    }
    profile().WriteInt("TotalMoney", profile().ReadInt("TotalMoney", 0) - price);
    profile().WriteInt(ownershipKey, 1);
    return true;
}

void MenuScript::BuyCar() {
    if (Buy(cost_cars, CarIndex, "car" + std::to_string(CarIndex) + "_buy")) UnlockButtonsBuy(1);
}

void MenuScript::Close_panel_not_money() { Show(panel_not_money, false); }

void MenuScript::BackGarage_btn() {
    Show(prev_car, true);
    Show(next_car, true);
    Show(track_panel_drift, false);
    Show(panel_mode, false);
    Show(back_garage_btn, false);
    Show(next_track_btn, false);
    Show(next_mode_btn, false);
    Show(customize_btn, true);
    Show(play_btn, false);
    showCarinfo();
}

void MenuScript::more_rate_games_btn(int id) {
    const std::string& url = id == 2 ? gameStoreUrl : id == 1 ? developerStoreUrl : std::string();
    if (!url.empty()) engine().urls().Open(url);
}

// ---- mode and track screens -------------------------------------------------------------

void MenuScript::NextMode_btn() {
    Show(next_mode_btn, false);
    Show(back_mode_btn, false);
    Show(back_garage_btn, true);
    Show(prev_car, false);
    Show(next_car, false);
    Show(track_panel_drift, false);
    Show(panel_mode, true);
    Show(customize_btn, false);
    Show(easy_drift_ok, false);
    Show(time_drift_ok, false);
}

void MenuScript::SelectMode(int mode) {
    if (mode != 1 && mode != 2) return;
    profile().WriteInt("TrackMode", mode);
    Show(easy_drift_ok, mode == 1);
    Show(time_drift_ok, mode == 2);
    Show(next_track_btn, true);
}

void MenuScript::NextTrack_btn() {
    Show(prev_car, false);
    Show(next_car, false);
    Show(back_garage_btn, false);
    Show(back_mode_btn, true);
    Show(panel_mode, false);
    Show(track_panel_drift, true);
    Show(next_track_btn, false);
    Show(customize_btn, false);
    showTrackinfo();
}

void MenuScript::ShowTrackPreview() {
    for (const auto& preview : Trackobj) Show(preview, false);
    if (InTable(Trackobj, TrackIndex)) Show(Trackobj[static_cast<size_t>(TrackIndex)], true);
}

void MenuScript::StepTrack(int step) {
    if (Trackobj.empty()) return;
    TrackIndex = Wrap(TrackIndex, step, static_cast<int>(Trackobj.size()));
    ShowTrackPreview();
    showTrackinfo();
    profile().WriteInt("TrackIndex", TrackIndex + 1);
}

void MenuScript::PrevTrack() { StepTrack(-1); }
void MenuScript::NextTrack() { StepTrack(+1); }

void MenuScript::showTrackinfo() {
    if (!InTable(cost_tracks, TrackIndex)) return;
    if (profile().ReadInt("track" + std::to_string(TrackIndex) + "_buy", 0) == 1) {
        UnlockButtonsTrack(1);
        return;
    }
    UnlockButtonsTrack(2);
    if (price_track_text)
        price_track_text->text = std::to_string(cost_tracks[static_cast<size_t>(TrackIndex)]) + money_txt;
}

void MenuScript::UnlockButtonsTrack(int id) {
    if (id != 1 && id != 2) return;
    const bool owned = id == 1;
    Show(play_btn, owned);
    Show(unlock_track_btn, !owned);
    Show(Cost, !owned);
    Show(price_track_text, true);
    Show(price_car_text, false);
}

void MenuScript::ShowBuyPanel_track() {
    Show(buy_track_panel, true);
    Show(unlock_track_btn, false);
    if (track_price && price_track_text) track_price->text = price_track_text->text;
    Show(prev_track, false);
    Show(next_track, false);
}

void MenuScript::Close_buy_tracks() {
    Show(buy_track_panel, false);
    Show(unlock_track_btn, true);
    Show(prev_track, true);
    Show(next_track, true);
    Show(Cost, true);
}

void MenuScript::Buy_Track() {
    if (Buy(cost_tracks, TrackIndex, "track" + std::to_string(TrackIndex) + "_buy")) UnlockButtonsBuy(3);
}

void MenuScript::BackMode_btn() {
    Show(play_btn, false);
    Show(back_garage_btn, true);
    Show(track_panel_drift, false);
    Show(next_track_btn, false);
    Show(next_mode_btn, false);
    Show(back_mode_btn, false);
    Show(Cost, false);
    Show(easy_drift_ok, false);
    Show(time_drift_ok, false);
    Show(panel_mode, true);
}

void MenuScript::PlayGame() {
    if (loadStarted_ || !InTable(cost_tracks, TrackIndex)) return;
    Show(track_panel_drift, false);
    Show(panel_mode, false);
    Show(top_panel, false);
    Show(bottom_panel, false);
    StartRoutine(LoadAsync(TrackIndex + 1));
}

Routine MenuScript::LoadAsync(int SceneIndex) {
    loadStarted_ = true;
    load_ = engine().scenes().LoadSceneAsync(SceneIndex);
    if (!load_) {
        loadStarted_ = false;  // an unknown scene: the menu stays usable
        co_return;
    }
    Show(panel_background, true);
    Show(loading, true);
    if (slider) slider->SetEnabled(true);
    Show(slider_obj, true);
    while (!load_->isDone()) {
        const float p = Clamp01(load_->progress() / 0.9f);
        if (slider) slider->SetValue(p);
        if (progressText) progressText->text = FormatSingle(p * 100) + "%";
        co_await NextFrame();
    }
}

// ---- settings ---------------------------------------------------------------------------

void MenuScript::Options() {
    Show(options_panel, true);
    Show(setting_btn, false);
    Show(back_setting_btn, true);
}

void MenuScript::BackOptions() {
    Show(options_panel, false);
    Show(setting_btn, true);
    Show(back_setting_btn, false);
}

// One switch for the whole application's sound; it stays in force across scene loads.
void MenuScript::UpdateAudio() {
    if (!audioToggle) return;
    const bool on = audioToggle->isOn;
    engine().audio().SetPaused(!on);
    profile().WriteString("Audio", on ? "ON" : "OFF");
}

void MenuScript::SelectQualityGame(int quality) {
    if (quality < 1 || quality > 5) return;
    if (!engine().quality().SetQualityLevel(quality - 1)) return;
    profile().WriteInt("QualitySettings", quality - 1);
}

}  // namespace cs

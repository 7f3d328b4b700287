// MenuScript's screens on its stack: the objects each one shows and how Escape goes back from
// it. Every object named in some row is hidden by the screens that do not name it; a new
// screen is one more entry here (or in the list the scene is built with).
//
// The getting-started hint stands over the car screens (it steps aside past them): there
// Escape closes it, while the settings opened over them close first.
#include <initializer_list>

#include "engine/back_key.h"
#include "garage/menu_build.h"
#include "profile/t_money.h"
#include "progression/achievement_script.h"
#include "progression/game_story.h"
#include "tuning/customize_windows.h"
#include "tuning/t_shop.h"
#include "tuning/tuning_auto.h"

namespace cs {

namespace {

using Objects = std::vector<Ref<GameObject>>;
using Back = std::function<bool()>;

Ref<GameObject> Of(const Ref<Text>& text) { return text ? Ref<GameObject>(text->gameObject()) : Ref<GameObject>(); }

Objects With(Objects row, std::initializer_list<Ref<GameObject>> more) {
    row.insert(row.end(), more.begin(), more.end());
    return row;
}

Back Presses(Ref<GameObject> button) {
    return [button] { return PressButton(button.get()); };
}

Back Nothing() {
    return [] { return false; };
}

// The scene's component of type T while the scene is still being built (hidden ones too).
template <class T>
T* Built(Scene& scene) {
    const std::vector<T*> found = scene.FindObjectsOfType<T>(true);
    return found.empty() ? nullptr : found.front();
}

// The tuning shop's two questions close as their Close and OK buttons close them.
void TuningPanelBacks(Scene& scene) {
    if (T_Shop* shop = Built<T_Shop>(scene); shop && shop->shopWindow)
        shop->shopWindow->Add<PanelBack>().action = [shop = Ref<T_Shop>(shop)] {
            if (shop) shop->ShowWindow(false);
        };
    if (T_Money* money = Built<T_Money>(scene); money && money->showOfferWindow)
        money->showOfferWindow->Add<PanelBack>().action = [panel = money->showOfferWindow] {
            if (panel) panel->SetActive(false);
        };
}

}  // namespace

void FillMenuScreens(MenuBuild& b) {
    using S = MenuScript::Screen;
    MenuScript& m = *b.menu;
    const Ref<GameObject> stats = b.stats, nameplate = b.nameplate, carPrice = Of(m.price_car_text),
                          trackPrice = Of(m.price_track_text);
    // What every garage screen shares: the top bar with the settings button, the stat bars
    // and the bottom bar; the track screens add the track card and the way back to the modes.
    const Objects garage = {m.top_panel, m.setting_btn, stats, m.bottom_panel};
    const Objects tracks = With(garage, {m.track_panel_drift, m.back_mode_btn});
    const Ref<GameObject> achievements = b.achievementsButton,
                          map = b.story ? b.story->open_map_btn : Ref<GameObject>();
    const Ref<GameObject> links = b.quickRaceLinks;

    const Ref<GameObject> hint = b.hint, hintOk = b.hintOk;
    const Back closeHint = [hint, hintOk] { return hint && hint->activeInHierarchy() && PressButton(hintOk.get()); };
    auto* windows = m.gameObject().Get<CustomizeWindows>();
    const Ref<CustomizeWindows> customize = windows;
    const Ref<GameObject> backTuning = windows ? windows->back_tuning : Ref<GameObject>();
    const Ref<Tuning_Auto> details = b.tuning ? b.tuning->Get<Tuning_Auto>() : nullptr;
    // A part's figures go back to the parts first, then the screen to customising.
    const Back tuningBack = [details, customize] {
        if (details && details->details_panel && details->details_panel->activeInHierarchy()) details->Bumper_F();
        else if (customize) customize->CloseTuning();
        return true;
    };
    const Ref<AchievementScript> ladders = Built<AchievementScript>(b.scene);

    auto screen = [&](S s, Objects shows, Back back) {
        m.screens.Define(static_cast<int>(s), std::move(shows), {{}, std::move(back)});
    };
    screen(S::Garage,
           With(garage, {nameplate, m.prev_car, m.next_car, m.unlock_car_btn, m.Cost, carPrice, achievements, links}),
           closeHint);
    screen(S::GarageOwned,
           With(garage, {nameplate, m.prev_car, m.next_car, m.next_mode_btn, m.customize_btn, achievements, links}),
           closeHint);
    screen(S::CarPurchase, With(garage, {nameplate, m.buy_car_panel, m.Cost, carPrice}),
           [&m] { return m.Close_buy_cars(), true; });
    const Back toGarage = Presses(m.back_garage_btn);
    screen(S::Mode, With(garage, {m.panel_mode, m.back_garage_btn, map}), toGarage);
    screen(S::ModeFree, With(garage, {m.panel_mode, m.back_garage_btn, m.easy_drift_ok, m.next_track_btn, map}),
           toGarage);
    screen(S::ModeTime, With(garage, {m.panel_mode, m.back_garage_btn, m.time_drift_ok, m.next_track_btn, map}),
           toGarage);
    const Back toModes = Presses(m.back_mode_btn);
    screen(S::Tracks, With(tracks, {m.prev_track, m.next_track, m.unlock_track_btn, m.Cost, trackPrice}), toModes);
    screen(S::TracksOwned, With(tracks, {m.prev_track, m.next_track, m.play_btn}), toModes);
    screen(S::TrackPurchase, With(tracks, {m.buy_track_panel, m.Cost, trackPrice}),
           [&m] { return m.Close_buy_tracks(), true; });
    screen(S::Settings, {m.top_panel, m.back_setting_btn, m.options_panel}, Presses(m.back_setting_btn));
    screen(S::Loading, {m.panel_background, m.loading, m.slider_obj}, Nothing());
    screen(S::Customize, With(garage, {m.next_mode_btn, b.customizeBar, b.customizeWindows}), Presses(backTuning));
    screen(S::Tuning, {b.tuning}, tuningBack);
    screen(S::Achievements, {m.top_panel, m.setting_btn, b.achievements}, [ladders] {
        if (ladders) ladders->CloseAchievements();
        return true;
    });
    if (b.story)
        screen(S::StoryMap, {m.top_panel, m.setting_btn, m.bottom_panel, b.story->Map_missions, b.story->back_map_btn},
               Presses(b.story->back_map_btn));
    TuningPanelBacks(b.scene);
}

}  // namespace cs

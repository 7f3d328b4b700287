// MenuScript's screens on its stack: the objects each one shows, its enter step and how Escape
// goes back from it. Every object named in some row is hidden by the screens that do not name
// it. The screens built in files of their own (ListedMenuScreens) bring their own parts.
//
// The getting-started hint stands over the car screens (it steps aside past them): there
// Escape closes it, while the settings opened over them close first.
#include <initializer_list>

#include "engine/back_key.h"
#include "garage/menu_build.h"
#include "menu/garage_settings.h"
#include "menu/garage_shop.h"
#include "menu/mode_screen.h"
#include "menu/track_list.h"
#include "profile/t_money.h"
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
    GarageShop& shop = *b.shop;
    ModeScreen& modes = *b.modes;
    TrackList& list = *b.trackList;
    GarageSettings& settings = *b.settings;
    const Ref<GameObject> stats = b.stats, nameplate = b.nameplate, carPrice = Of(shop.price_car_text),
                          trackPrice = Of(shop.price_track_text);
    // What every garage screen shares: the top bar with the settings button, the stat bars
    // and the bottom bar; the track screens add the track card and the way back to the modes.
    const Objects garage = {m.top_panel, settings.setting_btn, stats, m.bottom_panel};
    const Objects tracks = With(garage, {list.track_panel_drift, list.back_mode_btn});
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

    // The enter steps: the tag's price for the item on show, the confirmation's from the
    // tag, and the track screens' preview of the track on show.
    const std::function<void()> carPriceTag = [&shop] { shop.ShowCarPrice(); },
                                askCar = [&shop] { shop.AskCarPrice(); },
                                preview = [&list] { list.ShowTrackPreview(); },
                                trackPriceTag =
                                    [&shop, &list] {
                                        list.ShowTrackPreview();
                                        shop.ShowTrackPrice();
                                    },
                                askTrack = [&shop] { shop.AskTrackPrice(); },
                                marks = [&settings] { settings.ShowQualityChosen(); };
    auto screen = [&](S s, Objects shows, std::function<void()> enter, Back back) {
        m.screens.Define(static_cast<int>(s), std::move(shows), {std::move(enter), std::move(back)});
    };
    screen(S::Garage,
           With(garage, {nameplate, m.prev_car, m.next_car, shop.unlock_car_btn, shop.Cost, carPrice, links}),
           carPriceTag, closeHint);
    screen(S::GarageOwned, With(garage, {nameplate, m.prev_car, m.next_car, m.next_mode_btn, m.customize_btn, links}),
           {}, closeHint);
    screen(S::CarPurchase, With(garage, {nameplate, shop.buy_car_panel, shop.Cost, carPrice}), askCar,
           [&shop] { return shop.Close_buy_cars(), true; });
    const Back toGarage = Presses(modes.back_garage_btn);
    screen(S::Mode, With(garage, {modes.panel_mode, modes.back_garage_btn}), {}, toGarage);
    screen(S::ModeFree,
           With(garage, {modes.panel_mode, modes.back_garage_btn, modes.easy_drift_ok, modes.next_track_btn}), {},
           toGarage);
    screen(S::ModeTime,
           With(garage, {modes.panel_mode, modes.back_garage_btn, modes.time_drift_ok, modes.next_track_btn}), {},
           toGarage);
    const Back toModes = Presses(list.back_mode_btn);
    screen(S::Tracks, With(tracks, {list.prev_track, list.next_track, shop.unlock_track_btn, shop.Cost, trackPrice}),
           trackPriceTag, toModes);
    screen(S::TracksOwned, With(tracks, {list.prev_track, list.next_track, list.play_btn}), preview, toModes);
    screen(S::TrackPurchase, With(tracks, {shop.buy_track_panel, shop.Cost, trackPrice}), askTrack,
           [&shop] { return shop.Close_buy_tracks(), true; });
    screen(S::Settings, {m.top_panel, settings.back_setting_btn, settings.options_panel}, marks,
           Presses(settings.back_setting_btn));
    screen(S::Loading, {m.panel_background, m.loading, m.slider_obj}, {}, Nothing());
    screen(S::Customize, With(garage, {m.next_mode_btn, b.customizeBar, b.customizeWindows}), {}, Presses(backTuning));
    screen(S::Tuning, {b.tuning}, {}, tuningBack);
    TuningPanelBacks(b.scene);
}

void PlaceMenuScreen(MenuBuild& b, int id, const MenuScreenParts& parts) {
    ScreenStack& screens = b.menu->screens;
    screens.Define(id, parts.shows, parts.steps);
    for (const auto& [screen, object] : parts.waysIn) screens.AddTo(static_cast<int>(screen), object);
}

}  // namespace cs

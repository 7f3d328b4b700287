// MenuScript's screens as rows: which objects each one shows. Every object named in some
// row is hidden by the screens that do not name it; a new screen is one more row here.
#include <initializer_list>

#include "garage/menu_build.h"
#include "progression/game_story.h"

namespace cs {

namespace {

using Objects = std::vector<Ref<GameObject>>;

Ref<GameObject> Of(const Ref<Text>& text) { return text ? Ref<GameObject>(text->gameObject()) : Ref<GameObject>(); }

Objects With(Objects row, std::initializer_list<Ref<GameObject>> more) {
    row.insert(row.end(), more.begin(), more.end());
    return row;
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

    auto row = [&](S screen, Objects shows) { m.screens.SetRow(static_cast<int>(screen), std::move(shows)); };
    const Ref<GameObject> links = b.quickRaceLinks;
    row(S::Garage,
        With(garage, {nameplate, m.prev_car, m.next_car, m.unlock_car_btn, m.Cost, carPrice, achievements, links}));
    row(S::GarageOwned,
        With(garage, {nameplate, m.prev_car, m.next_car, m.next_mode_btn, m.customize_btn, achievements, links}));
    row(S::CarPurchase, With(garage, {nameplate, m.buy_car_panel, m.Cost, carPrice}));
    row(S::Mode, With(garage, {m.panel_mode, m.back_garage_btn, map}));
    row(S::ModeFree, With(garage, {m.panel_mode, m.back_garage_btn, m.easy_drift_ok, m.next_track_btn, map}));
    row(S::ModeTime, With(garage, {m.panel_mode, m.back_garage_btn, m.time_drift_ok, m.next_track_btn, map}));
    row(S::Tracks, With(tracks, {m.prev_track, m.next_track, m.unlock_track_btn, m.Cost, trackPrice}));
    row(S::TracksOwned, With(tracks, {m.prev_track, m.next_track, m.play_btn}));
    row(S::TrackPurchase, With(tracks, {m.buy_track_panel, m.Cost, trackPrice}));
    row(S::Settings, {m.top_panel, m.back_setting_btn, m.options_panel});
    row(S::Loading, {m.panel_background, m.loading, m.slider_obj});
    row(S::Customize, With(garage, {m.next_mode_btn, b.customizeBar, b.customizeWindows}));
    row(S::Tuning, {b.tuning});
    row(S::Achievements, {m.top_panel, m.setting_btn, b.achievements});
    if (b.story)
        row(S::StoryMap, {m.top_panel, m.setting_btn, m.bottom_panel, b.story->Map_missions, b.story->back_map_btn});
}

}  // namespace cs

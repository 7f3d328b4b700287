#pragma once
// TrackSelect: the alternate mode-and-track screen. The mode buttons write "TrackMode" (1, 2,
// and the fixed-reward mode 3, offered only here); the track card sells tracks 0..3 at fixed
// prices under the keys of the main track screen shifted by one: its track t owns
// "track<t+1>_buy", and Play loads that track's scene (build index t + 2), with the mode
// chosen. Its track index is process-wide (AlternateChoice), 0 at every start of the screen;
// the arrows step it over the table.
#include <vector>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/ui_types.h"
#include "localization/language_pick.h"
#include "menu/menu.h"
#include "menu/offer.h"

namespace cs {

class Text;

class TrackSelect : public Component {
    CS_COMPONENT(TrackSelect)
public:
    std::vector<Offer> tracks;  // by track index, 0..3; all in money
    std::string ownedLabel = "Select";
    Ref<Text> price_track_text;
    Ref<GameObject> buy_button, play_button, buy_panel, panel_notmoney, TrackPanel, Track_mode, panel_car_select,
        top_panel, bottom_panel, Loading_text;
    Ref<Text> track_name_text;              // the name of the track on the card
    Ref<Menu> menu;                         // whose screens the modes, the card and its confirmation are
    std::vector<LanguageTexts> trackNames;  // by track index, in both languages
    int level = 1;
    CS_FIELDS(price_track_text, buy_button, play_button, buy_panel, panel_notmoney, TrackPanel, Track_mode,
              panel_car_select, top_panel, bottom_panel, Loading_text, track_name_text)

    static int& TrackIndex();
    // The main track screen's index of a TrackSelect track (0 -> 1): its key and its scene.
    static int MainTrackOf(int track) { return track + 1; }

    void Start() override;
    void Update() override;

    void SelectMode(int mode);
    void showTrackinfo();
    void PrevTrack();
    void NextTrack();
    void BuyButton();
    void BuyPanel();
    void Buy_Track();
    void NotMoney();
    void Not();
    void BackToMode();
    void BackGarage();
    void Play();

private:
    const Offer* Current() const;
    void Step(int delta);
    void Return(Menu::Screen screen);
};

}  // namespace cs

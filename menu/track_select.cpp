/*
 * Runs the choice of mode and track, the sale of a track and the start of the race. The index on
 * show is shared through AlternateChoice, and Current turns it into an offer, or null when it is
 * outside the table. SelectMode stores the mode that Play later puts into the run. Ownership is
 * stored under the main screen's index, one higher than this screen's.
 */
#include "menu/track_select.h"

#include "common/alternate_choice.h"
#include "common/car_ownership.h"
#include "common/garage_choice.h"
#include "common/profile_keys.h"
#include "common/run_setup.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/ui.h"
#include "profile/shop.h"
#include "store/profile_store.h"

namespace cs {

// Returns a reference, so assigning through it changes the shared index.
int& TrackSelect::TrackIndex() { return AlternateChoice::trackIndex; }

void TrackSelect::Start() {
    Show(Loading_text, false);
    TrackIndex() = 0;
}

void TrackSelect::Update() { level = profile().ReadInt(keys::TrackLevel, 1); }

// The pointer leads into tracks, so don't hold it across a change to that vector.
const Offer* TrackSelect::Current() const {
    const int i = TrackIndex();
    return i >= 0 && i < static_cast<int>(tracks.size()) ? &tracks[static_cast<size_t>(i)] : nullptr;
}

void TrackSelect::SelectMode(int mode) {
    if (mode < 1 || mode > 3) return;
    if (menu) menu->Open(Menu::Screen::Tracks);
    profile().WriteInt(keys::TrackMode, mode);
    showTrackinfo();
}

void TrackSelect::showTrackinfo() {
    const Offer* offer = Current();
    if (!offer) return;
    const bool owned = profile().ReadInt(keys::TrackBought(MainTrackOf(TrackIndex())), 0) == 1;
    if (price_track_text) price_track_text->text = owned ? ownedLabel : offer->label;
    // Checked apart from the offer, because trackNames can be shorter than tracks; the name text
    // then stays as it was.
    if (track_name_text && TrackIndex() < static_cast<int>(trackNames.size()))
        track_name_text->text = PickLanguage(trackNames[static_cast<size_t>(TrackIndex())],
                                             profile().ReadInt(keys::language, keys::kDefaultLanguage));
    Show(play_button, owned);
    Show(buy_button, !owned);
}

void TrackSelect::Step(int delta) {
    const int count = static_cast<int>(tracks.size());
    if (count == 0) return;
    // Adding count before the second remainder keeps the index from going negative: with 4 tracks,
    // a step back from 0 gives -1, then 3, then 3.
    TrackIndex() = ((TrackIndex() + delta) % count + count) % count;
    showTrackinfo();
}

void TrackSelect::PrevTrack() { Step(-1); }
void TrackSelect::NextTrack() { Step(1); }

// A short balance warns instead of doing nothing.
void TrackSelect::BuyButton() {
    const Offer* offer = Current();
    if (!offer) return;
    // This only compares the balance with the price, and an equal balance is enough. Buy_Track
    // makes the sale once the player confirms.
    if (profile().ReadInt(keys::TotalMoney, 0) < offer->price) Show(panel_notmoney, true);
    else if (menu) menu->Open(Menu::Screen::TrackPurchase);
}

void TrackSelect::Buy_Track() {
    if (const Offer* offer = Current()) {
        const std::string owned = keys::TrackBought(MainTrackOf(TrackIndex()));
        const ShopOffer sale = ForSale(keys::TotalMoney, offer->price, {{owned, 1}}, owned);
        // Any result but Short turns the card into an owned track's, with Play in place of Buy.
        if (Buy(profile(), sale) != Sale::Short) {
            Show(buy_button, false);
            Show(play_button, true);
            if (price_track_text) price_track_text->text = ownedLabel;
        } else {
            Show(buy_button, true);
        }
    }
    // Reached on each path, so a failed sale or a missing offer also goes back to the track
    // screen.
    Return(Menu::Screen::Tracks);
}

void TrackSelect::BuyPanel() {
    if (menu) menu->Open(Menu::Screen::TrackPurchase);
}
void TrackSelect::NotMoney() { Show(panel_notmoney, false); }
void TrackSelect::Not() {
    Show(panel_notmoney, false);
    Return(Menu::Screen::Tracks);
}
void TrackSelect::BackToMode() { Return(Menu::Screen::Modes); }
void TrackSelect::BackGarage() { Return(Menu::Screen::Cars); }

void TrackSelect::Return(Menu::Screen screen) {
    if (menu) menu->Return(screen);
}

// Loads the track shown, not a fixed scene; an unowned or unknown track loads nothing.
void TrackSelect::Play() {
    const int main = MainTrackOf(TrackIndex());
    // Ownership is read again here instead of relying on the play button being hidden.
    if (!Current() || profile().ReadInt(keys::TrackBought(main), 0) != 1) return;
    // Checked before the garage's choices are overwritten, so a refused start leaves them
    // unchanged.
    if (!CarDrivable(profile(), AlternateChoice::carIndex)) return;
    Show(Loading_text, true);
    // The standing choices follow, so a restart from the pause menu drives the same car.
    GarageChoice::carIndex = AlternateChoice::carIndex;
    GarageChoice::trackIndex = main;
    RunSetup run;
    run.car = AlternateChoice::carIndex;
    run.track = main;
    run.mode = profile().ReadInt(keys::TrackMode, 0);
    // Scenes sit one above the main index: track 0 here is main track 1 and loads build index 2.
    engine().scenes().LoadScene(main + 1, run);
}

}  // namespace cs

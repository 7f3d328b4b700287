#pragma once
// What a house advert shows: one of the game's own cars or tracks, in the player's
// language. The game fills these (garage/menu_ads.cpp); the house-ad service only lays them
// out, so it knows nothing of cars, prices or the profile.
#include <functional>
#include <string>
#include <vector>

#include "core/vec.h"
#include "engine/ui_types.h"

namespace cs {

struct HouseAdCreative {
    std::string headline;                     // "Super", "6. Mountain Pass"
    std::string detail;                       // "90000 $", "New track"
    std::string sprite;                       // a picture the front end knows ("car"); empty for a track layout
    Color tint = Color::White();              // the picture's colour: the car's paint
    Color backdrop = Color::Rgb(30, 36, 50);  // behind the picture: a track's ground
    std::vector<Vec2> layout;                 // a track's centre line, 0..1 each way, origin top-left
    std::function<void()> open;               // what a press on its banner shows; none: nothing
};

// The advert's own words, in the player's language.
struct HouseAdTexts {
    std::string advert = "Advert";
    std::string skipIn = "Skip in";  // followed by the whole seconds left
    std::string skip = "Skip";       // an interstitial's skip button, before its end and after
    std::string close = "Close";     // a rewarded video's close button
    std::string secondsLeft = "s";   // after the seconds of a rewarded video still to run
    std::string watched = "Thanks for watching";
};

}  // namespace cs

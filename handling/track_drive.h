#pragma once
// DriveTrack: one whole run of a shipped track, headless, in an engine of its own over an
// in-memory profile: the garage's car at the start, the mode set, and either the
// KeyboardPlayer on the keys (Input key events, as the window's keyboard sends them) or the
// autopilot at the wheel, until the result panel comes up or the time runs out.
#include <functional>
#include <string>
#include <vector>

#include "handling/keyboard_player.h"

namespace cs {

enum class TrackPilot { Keyboard, Autopilot };

struct TrackDriveOptions {
    int buildIndex = 1;  // 1..8
    int car = 0;         // 0..6
    int mode = 1;        // TrackMode
    TrackPilot pilot = TrackPilot::Keyboard;
    double maxSeconds = 300;  // game seconds before the run counts as unfinished
    KeyboardPlayer::Style style;
};

// A combo that went into the score, in the order they were banked.
struct BankedCombo {
    double seconds = 0;      // game time it banked
    int points = 0;          // after its multiplier
    int wallHitsBefore = 0;  // wall hits in the run up to then
};

struct TrackDriveResult {
    std::string result = "none";  // "win", "lose", or "none": not decided within the time
    int score = 0;
    int money = 0;  // what the result panel pays
    int bestCombo = 0;
    int wallHits = 0;
    std::vector<double> wallHitSeconds;
    double driftSeconds = 0;
    double runSeconds = 0;
    std::vector<BankedCombo> combos;
    bool loaded = false;  // the track scene came up with a car
};

// One line per frame for a trace: game time, the keys, the car's view, the player's phase.
using TrackTrace =
    std::function<void(double seconds, const HeldKeys& keys, const CarView& car, const KeyboardPlayer* player)>;

TrackDriveResult DriveTrack(const TrackDriveOptions& options, const TrackTrace& trace = {});

}  // namespace cs

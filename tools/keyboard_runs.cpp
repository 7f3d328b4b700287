// countersteer_keyboard_runs: whole runs of the shipped tracks by the KeyboardPlayer (keys
// only, a player's reaction time) and by the autopilot, headless, mode 1 with car 0 unless
// told otherwise: per track the result, score, share of the run drifting, best combo, wall
// hits and run time; then eight keyboard players of other styles (reaction 0.15 or 0.2 s,
// looking ahead at a swinging slide or not, aiming at 25 or 30 degrees): how many win and
// their median score. --economy prints how many runs a new player needs for each purchase
// with the rewards of track 1 (mode 1 pays score / 5, mode 2 score / 2), for the keyboard
// players (their median reward) and the autopilot.
//
//   countersteer_keyboard_runs [--car N] [--track N] [--mode M] [--trace]
//     --car N     the car (0..6), default 0
//     --track N   one track (1..8) instead of all eight
//     --mode M    the track mode (1 drift, 2 against the clock), default 1
//     --trace     the keyboard player's run frame by frame (with --track)
//     --economy   the purchase table
//     --style K=V the keyboard player's style: reaction, tap, aim, max, lead, corner, pull,
//                 edge (KeyboardPlayer::Style: seconds, degrees, metres), several allowed
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <algorithm>
#include <vector>

#include "core/display_options.h"
#include "core/input.h"
#include "core/log.h"
#include "core/quality.h"
#include "core/run_report.h"
#include "core/time.h"
#include "engine/advertising_service.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/font_measurer.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui_pointer.h"
#include "garage/game_scenes.h"
#include "handling/purchase_plan.h"
#include "handling/track_drive.h"
#include "menu/menu_script.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "store/profile_store.h"

namespace {

// Turns the command line into TrackDriveOptions, hands them to DriveTrack and prints the results
// as text tables. After parsing, main takes one of three paths: the purchase table, the trace of a
// single run, or the two tables over the chosen tracks. RunPlayers drives the styles that Players
// derives from the command line's style, and Median reduces their results to one figure for both
// the purchase table and the second track table. The purchase path first loads the garage scene to
// get its prices. No state is kept at file level, so everything travels through arguments and
// returned vectors.
const char* PhaseName(cs::KeyboardPlayer::Phase p) {
    switch (p) {
        case cs::KeyboardPlayer::Phase::Grip: return "grip";
        case cs::KeyboardPlayer::Phase::Entry: return "entry";
        case cs::KeyboardPlayer::Phase::Slide: return "slide";
        case cs::KeyboardPlayer::Phase::Exit: return "exit";
        case cs::KeyboardPlayer::Phase::Recover: return "recover";
    }
    // Reached only by a value outside the phases above, so a trace line still gets printable text.
    return "?";
}

void PrintRow(int track, const char* who, const cs::TrackDriveResult& r) {
    // Guards the division for a run of no length. Drifting 12 of 48 seconds gives 25.
    const double share = r.runSeconds > 0 ? 100 * r.driftSeconds / r.runSeconds : 0;
    std::printf("| %d | %-9s | %-4s | %6d | %5.1f of %5.1f s (%2.0f%%) | %6d | %2d |\n", track, who, r.result.c_str(),
                r.score, r.driftSeconds, r.runSeconds, share, r.bestCombo, r.wallHits);
}

}  // namespace

// The keyboard players of other styles around the default one.
std::vector<cs::KeyboardPlayer::Style> Players(const cs::KeyboardPlayer::Style& base) {
    // Two reactions, two leads and two aims give 2 x 2 x 2 = 8 styles. These three fields replace
    // whatever the base holds, so a --style setting for them reaches the single keyboard run and
    // the trace but not these players; the other fields carry over from the base.
    std::vector<cs::KeyboardPlayer::Style> out;
    for (const float reaction : {0.15f, 0.2f})
        for (const float lead : {0.0f, 0.15f})
            for (const float aim : {25.0f, 30.0f}) {
                cs::KeyboardPlayer::Style s = base;
                s.reactionSeconds = reaction;
                s.leadSeconds = lead;
                s.aimSlideDeg = aim;
                out.push_back(s);
            }
    return out;
}

// Drives the track once for each style and returns the results in the order of Players. The pilot
// is left at the default of TrackDriveOptions, and the callers report these runs as keyboard
// players, so changing that default would change what their figures mean.
std::vector<cs::TrackDriveResult> RunPlayers(int track, int car, int mode, const cs::KeyboardPlayer::Style& base) {
    std::vector<cs::TrackDriveResult> out;
    for (const cs::KeyboardPlayer::Style& s : Players(base)) {
        cs::TrackDriveOptions o;
        o.buildIndex = track;
        o.car = car;
        o.mode = mode;
        o.style = s;
        out.push_back(cs::DriveTrack(o));
    }
    return out;
}

// Picks one int from each run through the value function, sorts them and takes the middle. An even
// count averages the two middle values in whole numbers: 10, 20, 31, 40 gives (20 + 31) / 2 = 25.
// No runs gives 0.
template <class F>
int Median(const std::vector<cs::TrackDriveResult>& runs, F value) {
    std::vector<int> v;
    for (const auto& r : runs) v.push_back(value(r));
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The garage's price tables, read from the garage scene as a new player gets it.
bool Prices(std::vector<int>& cars, std::vector<int>& tracks) {
    cs::StderrLog log{false};
    // The store is in memory, so reading the prices neither needs nor changes a profile on disk.
    // The log and store are declared before the engine built on them, so they are destroyed after
    // it.
    cs::ProfileStore store{log};
    store.OpenInMemory();
    cs::Engine engine{store, log};
    // The scenes have to be registered before LoadScene can find scene 0.
    cs::RegisterGameScenes(engine.scenes());
    if (!engine.scenes().LoadScene(0)) return false;
    const cs::MenuScript* menu = engine.scenes().active()->FindObjectOfType<cs::MenuScript>();
    if (!menu) return false;
    // Copied out, since the engine and its scene are gone once this function returns.
    cars = menu->cost_cars;
    tracks = menu->cost_tracks;
    return true;
}

int Economy(int car, const cs::KeyboardPlayer::Style& base) {
    std::vector<int> cars, tracks;
    // Empty tables count as a failure too, because the first price of each is read just below.
    if (!Prices(cars, tracks) || cars.empty() || tracks.empty()) {
        std::fprintf(stderr, "the garage's prices could not be read\n");
        return 1;
    }
    // What is left once the first car and first track are paid for: with prices of 1000 and 500 it
    // would be 4500.
    const int money = 6000 - cars[0] - tracks[0];
    // Indexed directly by mode, so slot 0 stays unused and three slots cover modes 1 and 2.
    int keyboard[3] = {}, autopilot[3] = {};
    for (const int mode : {1, 2}) {
        keyboard[mode] = Median(RunPlayers(1, car, mode, base), [](const cs::TrackDriveResult& r) { return r.money; });
        cs::TrackDriveOptions o;
        o.car = car;
        o.mode = mode;
        o.pilot = cs::TrackPilot::Autopilot;
        // A single drive, not a median. The build index is not set here, so the comparison with
        // the keyboard players on track 1 relies on the default being that track.
        autopilot[mode] = cs::DriveTrack(o).money;
    }
    std::printf(
        "A new player: 6000 $, car 0 (%d $) and track 1 (%d $) bought, %d $ left. Reward a run on track 1 with car "
        "%d:\n",
        cars[0], tracks[0], money, car);
    std::printf(
        "keyboard players (median of %zu) %d $ in mode 1, %d $ in mode 2; autopilot %d $ in mode 1, %d $ in mode 2\n\n",
        Players(base).size(), keyboard[1], keyboard[2], autopilot[1], autopilot[2]);
    const std::vector<cs::Purchase> order = cs::PurchaseOrder(cars, tracks);
    // The four columns share the purchase order and the starting money and differ only in the
    // reward for a run. Each result is read below by the index of its purchase, so it must stay
    // parallel to the order.
    const std::vector<int> k1 = cs::RunsNeeded(order, money, keyboard[1]),
                           k2 = cs::RunsNeeded(order, money, keyboard[2]);
    const std::vector<int> a1 = cs::RunsNeeded(order, money, autopilot[1]),
                           a2 = cs::RunsNeeded(order, money, autopilot[2]);
    std::printf("| Purchase | Price | Keyboard, mode 1 | Keyboard, mode 2 | Autopilot, mode 1 | Autopilot, mode 2 |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (size_t i = 0; i < order.size(); ++i)
        std::printf("| %s | %d $ | %d | %d | %d | %d |\n", order[i].name.c_str(), order[i].price, k1[i], k2[i], a1[i],
                    a2[i]);
    return 0;
}

// Applies one K=V setting, such as aim=28, which sets aimSlideDeg to 28. The key must be
// lower-case letters. A malformed text or unknown key returns false and leaves the style as it
// was.
bool SetStyle(cs::KeyboardPlayer::Style& s, const char* text) {
    char key[32];
    float v = 0;
    // The width of 31 leaves room in the 32-byte key for the terminating zero. Both the key and
    // the number must be read, hence the 2.
    if (std::sscanf(text, "%31[a-z]=%f", key, &v) != 2) return false;
    const std::string k = key;
    if (k == "reaction") s.reactionSeconds = v;
    else if (k == "tap") s.tapSeconds = v;
    else if (k == "aim") s.aimSlideDeg = v;
    else if (k == "max") s.maxSlideDeg = v;
    else if (k == "lead") s.leadSeconds = v;
    else if (k == "corner") s.cornerDeg = v;
    else if (k == "pull") s.pullSeconds = v;
    else if (k == "edge") s.edgeMarginM = v;
    else return false;
    return true;
}

int main(int argc, char** argv) {
    // An only of -1 stands for all eight tracks.
    int car = 0, only = -1, mode = 1;
    bool trace = false, economy = false;
    cs::KeyboardPlayer::Style style;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value but comes last fails the i + 1 test and falls through to
        // the usage text.
        if (std::strcmp(argv[i], "--car") == 0 && i + 1 < argc) car = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--track") == 0 && i + 1 < argc) only = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--mode") == 0 && i + 1 < argc) mode = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--trace") == 0) trace = true;
        else if (std::strcmp(argv[i], "--economy") == 0) economy = true;
        else if (std::strcmp(argv[i], "--style") == 0 && i + 1 < argc && SetStyle(style, argv[i + 1])) ++i;
        else {
            std::fprintf(stderr,
                         "usage: countersteer_keyboard_runs [--car N] [--track N] [--mode M] [--trace] [--economy] "
                         "[--style K=V]\n");
            return 2;
        }
    }
    // Checked before any drive starts. Bad arguments exit with 2, while unreadable prices exit
    // with 1.
    if (car < 0 || car > 6 || mode < 0 || mode > 3 || (only != -1 && (only < 1 || only > 8))) {
        std::fprintf(stderr, "car 0..6, track 1..8, mode 0..3\n");
        return 2;
    }
    // Takes precedence over --trace, and ignores --track and --mode because it always compares
    // modes 1 and 2 on track 1.
    if (economy) return Economy(car, style);
    if (trace) {
        cs::TrackDriveOptions o;
        // A trace follows one run, so without --track it takes track 1.
        o.buildIndex = only < 0 ? 1 : only;
        o.car = car;
        o.mode = mode;
        o.style = style;
        // The player pointer may be null; the phase is then printed as a dash and the distances as
        // 0.
        const auto line = [](double t, const cs::HeldKeys& k, const cs::CarView& c, const cs::KeyboardPlayer* p) {
            const float speed = std::sqrt(c.velocity.x * c.velocity.x + c.velocity.z * c.velocity.z);
            // With x first, the angle is 0 along +z and grows towards +x, the convention
            // headingRad must share for the subtraction below to give the slide angle.
            const float course = std::atan2(c.velocity.x, c.velocity.z) * cs::kRadToDeg;
            // At a speed of 1 or less the direction of travel means little, so the slide is shown
            // as 0.
            float slide = speed > 1 ? course - c.headingRad * cs::kRadToDeg : 0;
            // Brings the difference into -180 to 180 degrees. A course of 170 and a heading of
            // -175 differ by 345, which becomes 345 - 360 = -15.
            slide -= 360 * std::round(slide / 360);
            std::printf("%6.2f %c%c%c%c%c x %7.1f z %7.1f head %6.1f slide %6.1f kmh %5.1f %-7s at %6.1f m off %5.1f\n",
                        t, k.up ? 'U' : '.', k.down ? 'D' : '.', k.left ? 'L' : '.', k.right ? 'R' : '.',
                        k.space ? 'H' : '.', c.position.x, c.position.z, c.headingRad * cs::kRadToDeg, slide,
                        speed * 3.6f, p ? PhaseName(p->phase()) : "-", p ? p->progressM() : 0.0f,
                        p ? p->offsetM() : 0.0f);
        };
        const cs::TrackDriveResult r = cs::DriveTrack(o, line);
        PrintRow(o.buildIndex, "keyboard", r);
        for (const cs::BankedCombo& b : r.combos)
            std::printf("  banked %6d at %6.2f s, %d wall hits before\n", b.points, b.seconds, b.wallHitsBefore);
        for (const double s : r.wallHitSeconds) std::printf("  wall hit at %6.2f s\n", s);
        return 0;
    }
    std::printf("Mode %d, car %d\n\n", mode, car);
    std::printf(
        "| Track | Driver | Result | Score | Drifting | Best combo | Wall hits |\n|---|---|---|---|---|---|---|\n");
    // One entry for each track driven, in loop order. It is filled while the first table prints,
    // so the second table needs no further drives.
    std::vector<std::vector<cs::TrackDriveResult>> spread;
    for (int track = 1; track <= 8; ++track) {
        if (only >= 0 && track != only) continue;
        for (const cs::TrackPilot pilot : {cs::TrackPilot::Keyboard, cs::TrackPilot::Autopilot}) {
            cs::TrackDriveOptions o;
            o.buildIndex = track;
            o.car = car;
            o.mode = mode;
            o.pilot = pilot;
            o.style = style;
            PrintRow(track, pilot == cs::TrackPilot::Keyboard ? "keyboard" : "autopilot", cs::DriveTrack(o));
        }
        spread.push_back(RunPlayers(track, car, mode, style));
    }
    std::printf(
        "\n| Track | Keyboard players winning | Median score | Lowest score | Median best combo | Median wall hits "
        "|\n");
    std::printf("|---|---|---|---|---|---|\n");
    int row = 0;
    for (int track = 1; track <= 8; ++track) {
        if (only >= 0 && track != only) continue;
        // Counts the tracks shown, not the track number: with --track 5 the only entry is at index
        // 0. The filter above must therefore match the one in the first loop.
        const auto& runs = spread[static_cast<size_t>(row++)];
        // A win with a score of 0 is not counted.
        const long wins =
            std::count_if(runs.begin(), runs.end(), [](const auto& r) { return r.result == "win" && r.score > 0; });
        // Starts from a real score, since starting from 0 would hide a lowest score above 0.
        int lowest = runs.empty() ? 0 : runs.front().score;
        for (const auto& r : runs) lowest = std::min(lowest, r.score);
        std::printf("| %d | %ld of %zu | %d | %d | %d | %d |\n", track, wins, runs.size(),
                    Median(runs, [](const auto& r) { return r.score; }), lowest,
                    Median(runs, [](const auto& r) { return r.bestCombo; }),
                    Median(runs, [](const auto& r) { return r.wallHits; }));
    }
    // The exit code is 0 however the drivers fared; wins and losses show only in the tables.
    return 0;
}

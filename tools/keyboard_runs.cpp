// countersteer_keyboard_runs: whole runs of the shipped tracks by the KeyboardPlayer (keys
// only, a player's reaction time) and by the autopilot, headless, mode 1 with car 0 unless
// told otherwise: per track the result, score, share of the run drifting, best combo, wall
// hits and run time.
//
//   countersteer_keyboard_runs [--car N] [--track N] [--mode M] [--trace]
//     --car N     the car (0..6), default 0
//     --track N   one track (1..8) instead of all eight
//     --mode M    the track mode (1 drift, 2 against the clock), default 1
//     --trace     the keyboard player's run frame by frame (with --track)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "handling/track_drive.h"

namespace {

const char* PhaseName(cs::KeyboardPlayer::Phase p) {
    switch (p) {
        case cs::KeyboardPlayer::Phase::Grip: return "grip";
        case cs::KeyboardPlayer::Phase::Entry: return "entry";
        case cs::KeyboardPlayer::Phase::Slide: return "slide";
        case cs::KeyboardPlayer::Phase::Exit: return "exit";
        case cs::KeyboardPlayer::Phase::Recover: return "recover";
    }
    return "?";
}

void PrintRow(int track, const char* who, const cs::TrackDriveResult& r) {
    const double share = r.runSeconds > 0 ? 100 * r.driftSeconds / r.runSeconds : 0;
    std::printf("| %d | %-9s | %-4s | %6d | %5.1f of %5.1f s (%2.0f%%) | %6d | %2d |\n", track, who, r.result.c_str(), r.score,
                r.driftSeconds, r.runSeconds, share, r.bestCombo, r.wallHits);
}

}  // namespace

int main(int argc, char** argv) {
    int car = 0, only = -1, mode = 1;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--car") == 0 && i + 1 < argc) car = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--track") == 0 && i + 1 < argc) only = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--mode") == 0 && i + 1 < argc) mode = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--trace") == 0) trace = true;
        else {
            std::fprintf(stderr, "usage: countersteer_keyboard_runs [--car N] [--track N] [--mode M] [--trace]\n");
            return 2;
        }
    }
    if (car < 0 || car > 6 || mode < 0 || mode > 3 || (only != -1 && (only < 1 || only > 8))) {
        std::fprintf(stderr, "car 0..6, track 1..8, mode 0..3\n");
        return 2;
    }
    if (trace) {
        cs::TrackDriveOptions o;
        o.buildIndex = only < 0 ? 1 : only;
        o.car = car;
        o.mode = mode;
        const auto line = [](double t, const cs::HeldKeys& k, const cs::CarView& c, const cs::KeyboardPlayer* p) {
            const float speed = std::sqrt(c.velocity.x * c.velocity.x + c.velocity.z * c.velocity.z);
            const float course = std::atan2(c.velocity.x, c.velocity.z) * cs::kRadToDeg;
            float slide = speed > 1 ? course - c.headingRad * cs::kRadToDeg : 0;
            slide -= 360 * std::round(slide / 360);
            std::printf("%6.2f %c%c%c%c%c x %7.1f z %7.1f head %6.1f slide %6.1f kmh %5.1f %-7s at %6.1f m off %5.1f\n", t,
                        k.up ? 'U' : '.', k.down ? 'D' : '.', k.left ? 'L' : '.', k.right ? 'R' : '.', k.space ? 'H' : '.',
                        c.position.x, c.position.z, c.headingRad * cs::kRadToDeg, slide, speed * 3.6f,
                        p ? PhaseName(p->phase()) : "-", p ? p->progressM() : 0.0f, p ? p->offsetM() : 0.0f);
        };
        const cs::TrackDriveResult r = cs::DriveTrack(o, line);
        PrintRow(o.buildIndex, "keyboard", r);
        for (const cs::BankedCombo& b : r.combos)
            std::printf("  banked %6d at %6.2f s, %d wall hits before\n", b.points, b.seconds, b.wallHitsBefore);
        return 0;
    }
    std::printf("Mode %d, car %d\n\n", mode, car);
    std::printf("| Track | Driver | Result | Score | Drifting | Best combo | Wall hits |\n|---|---|---|---|---|---|---|\n");
    for (int track = 1; track <= 8; ++track) {
        if (only >= 0 && track != only) continue;
        for (const cs::TrackPilot pilot : {cs::TrackPilot::Keyboard, cs::TrackPilot::Autopilot}) {
            cs::TrackDriveOptions o;
            o.buildIndex = track;
            o.car = car;
            o.mode = mode;
            o.pilot = pilot;
            PrintRow(track, pilot == cs::TrackPilot::Keyboard ? "keyboard" : "autopilot", cs::DriveTrack(o));
        }
    }
    return 0;
}

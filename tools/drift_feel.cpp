// countersteer_drift_feel: the drift-feel figures of every car. For each car, the 120
// keyboard drivers of KeyboardDriverSet after a handbrake entry (how many hold a drift for
// 3 s, how many spin), the widest drift a driver holds for 3 s (the largest mean slide over
// its 3 s), how long the car takes to straighten (under 5 degrees) once the same drivers let
// every key go 2 s into their drift (the median over those still sliding then, and how many
// of them never straighten within 5 s or spin), and the car's 0-100 km/h time, 100-0 km/h
// braking distance and steady skidpad g. A second table: how far the car coasts from 20 km/h
// and how hard it stops, how far it rolls when let go after reversing, and the least
// throttle that moves it off.
//
//   countersteer_drift_feel [--car N] [--trials] [--trace I [--let-go S]]
//     --car N     one car (0..6) instead of all seven
//     --trials    one line per driver as well
//     --trace I   only driver I of the set on the chosen car (default 0), frame by frame
//     --let-go S  ... letting every key go S seconds after the handbrake's release
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "content/car_catalog.h"
#include "handling/car_figures.h"
#include "handling/drift_trial.h"
#include "vehicle/vehicle_controller.h"

namespace {

using cs::KeyboardDriver;

void PrintTrial(size_t i, const KeyboardDriver::Style& s, const cs::DriftTrialResult& r) {
    std::printf(
        "  %3zu %5.1f km/h pull %.2f s counter %.1f s throttle %-5s aim %2.0f %-5s  %-4s %-4s widest %5.1f held "
        "%5.1f\n",
        i, s.entryKmh, s.handbrakeSeconds, s.counterSeconds, s.throttleThroughEntry ? "kept" : "back", s.targetDeg,
        s.turnLeft ? "left" : "right", r.held ? "HELD" : "-", r.spun ? "SPIN" : "-", r.widestDeg, r.heldAngleDeg);
}

}  // namespace

int Trace(int car, size_t index, float letGoAfter) {
    const std::vector<KeyboardDriver::Style> drivers = cs::KeyboardDriverSet();
    if (index >= drivers.size()) return 2;
    const auto line = [](float t, const cs::HeldKeys& k, cs::DriftRig& rig) {
        const cs::VehicleController& c = rig.car();
        std::printf("%5.2f %c%c%c%c%c slide %7.1f rear %7.1f yaw %7.1f kmh %5.1f fwd %6.1f steer %6.1f drifting %d\n",
                    t, k.up ? 'U' : '.', k.down ? 'D' : '.', k.left ? 'L' : '.', k.right ? 'R' : '.',
                    k.space ? 'H' : '.', rig.slideDeg(), rig.rearSlideDeg(), rig.yawRateDeg(), rig.groundSpeedKmh(),
                    rig.forwardSpeedKmh(), c.steerAngleDeg(), c.isDrifting() ? 1 : 0);
    };
    PrintTrial(index, drivers[index], cs::RunDriftTrial(car, drivers[index], letGoAfter, line));
    return 0;
}

int main(int argc, char** argv) {
    int only = -1;
    long trace = -1;
    float letGo = -1;
    bool trials = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--car") == 0 && i + 1 < argc) only = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--trace") == 0 && i + 1 < argc) trace = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--let-go") == 0 && i + 1 < argc)
            letGo = static_cast<float>(std::atof(argv[++i]));
        else if (std::strcmp(argv[i], "--trials") == 0) trials = true;
        else {
            std::fprintf(stderr, "usage: countersteer_drift_feel [--car N] [--trials] [--trace I [--let-go S]]\n");
            return 2;
        }
    }
    if (trace >= 0) return Trace(std::max(only, 0), static_cast<size_t>(trace), letGo);
    std::printf("| Car | Hold 3 s | Spin | Widest held | Let go | 0-100 km/h | 100-0 km/h | Skidpad |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    const std::vector<KeyboardDriver::Style> drivers = cs::KeyboardDriverSet();
    const std::vector<KeyboardDriver::Style> wide = cs::WideDriverSet();
    for (int car = 0; car < cs::kCarCount; ++car) {
        if (only >= 0 && car != only) continue;
        int held = 0, spun = 0;
        for (size_t i = 0; i < drivers.size(); ++i) {
            const cs::DriftTrialResult r = cs::RunDriftTrial(car, drivers[i]);
            held += r.held;
            spun += r.spun;
            if (trials) PrintTrial(i, drivers[i], r);
        }
        float widest = 0;
        for (const KeyboardDriver::Style& s : wide) {
            const cs::DriftTrialResult r = cs::RunDriftTrial(car, s);
            if (r.held && !r.spun) widest = std::max(widest, r.heldAngleDeg);
        }
        // Every driver again, letting every key go 2 s after the handbrake's release.
        std::vector<float> straighten;
        int letGoSlides = 0, stillSliding = 0;
        for (const KeyboardDriver::Style& s : drivers) {
            const cs::DriftTrialResult r = cs::RunDriftTrial(car, s, 2.0f);
            if (!r.letGoFromSlide) continue;
            ++letGoSlides;
            if (r.letGoSeconds < 0 || r.spun) ++stillSliding;
            else straighten.push_back(r.letGoSeconds);
        }
        std::sort(straighten.begin(), straighten.end());
        const float median = straighten.empty() ? 0 : straighten[straighten.size() / 2];
        const cs::CarFigures f = cs::MeasureCarFigures(car);
        const int n = static_cast<int>(drivers.size());
        std::printf(
            "| %d %s | %d/%d (%.0f%%) | %d/%d (%.0f%%) | %.0f° | %.2f s (%d of %d: none or spun) | %.1f s | %.1f m | "
            "%.2f g |\n",
            car, cs::CarCatalog(car).name, held, n, 100.0 * held / n, spun, n, 100.0 * spun / n, widest, median,
            stillSliding, letGoSlides, f.zeroTo100Seconds, f.brake100Metres, f.skidpadG);
        std::fflush(stdout);
    }
    std::printf(
        "\n| Car | Coast from 20 km/h | Hardest deceleration of its last second | Roll after reversing | Least "
        "throttle that moves it |\n");
    std::printf("|---|---|---|---|---|\n");
    for (int car = 0; car < cs::kCarCount; ++car) {
        if (only >= 0 && car != only) continue;
        const cs::RollingFigures r = cs::MeasureRollingFigures(car);
        std::printf("| %d %s | %.1f m | %.2f g | %.1f m | %.2f |\n", car, cs::CarCatalog(car).name, r.coastFrom20Metres,
                    r.stopJoltG, r.rollAfterReverseMetres, r.leastMovingThrottle);
    }
    return 0;
}

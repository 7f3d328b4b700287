// countersteer_drift_feel: the handling figures of every car, as tables for the README and docs/handling.md.
//
//   1. The drift grid (handling/drift_trial.h): 4,536 keyboard drivers per car (seven entry
//      speeds, four entries, three reaction times, three tap rates, three aims, three throttle
//      habits, both turns) and 56 that hold Up and steer not at all. Per habit: how many hold
//      a drift for 3 s, how many spin; how many hold it steady (inside a 20 degree band); the
//      widest held.
//   2. The held angle per aim: the mean over the held trials, and the share of them within
//      10 degrees of the aim.
//   3. The forgiveness window (how late the first counter-steer may come), the held slide on
//      an analog throttle at 50 km/h, and a turn key held for 1 s at 80 km/h.
//   4. 0-100, 80-120 and 100-0 km/h, skidpad and top speed, stock and with each upgrade at
//      level 5 (the figure that upgrade is for).
//   5. What the car does with the throttle shut or barely open.
//
//   countersteer_drift_feel [--car N] [--sample K] [--trials] [--trace I [--let-go S]] [--corner]
//                           [--throttle U]
//     --car N     one car (0..6) instead of all seven
//     --sample K  every K-th driver of the grid only (a quick look while tuning)
//     --trials    one line per driver of the grid as well (only with --car)
//     --trace I   only driver I of the grid on the chosen car (default 0), frame by frame;
//                 4,536 and on are the Up-only drivers
//     --let-go S  ... letting every key go S seconds after the entry's end
//     --corner    a turn key held for 3 s at 80 km/h on the chosen car, frame by frame,
//                 coasting and then with Up held
//     --throttle U  the analog-throttle drift at pedal U on the chosen car, frame by frame
// The cars are measured side by side, one process each.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cars/car_catalog.h"
#include "handling/car_figures.h"
#include "handling/drift_dial.h"
#include "handling/drift_trial.h"
#include "vehicle/vehicle_controller.h"

namespace {

using cs::KeyboardDriver;
using Habit = KeyboardDriver::Throttle;

const char* EntryName(KeyboardDriver::Entry e) {
    switch (e) {
        case KeyboardDriver::Entry::Handbrake: return "handbrake";
        case KeyboardDriver::Entry::PowerOver: return "power-over";
        case KeyboardDriver::Entry::Feint: return "feint";
        case KeyboardDriver::Entry::LiftOff: return "lift-off";
    }
    return "?";
}

const char* HabitName(Habit h) {
    switch (h) {
        case Habit::UpHeld: return "up-held";
        case Habit::LiftWhenWide: return "lift-wide";
        case Habit::OnOffAtAim: return "on-off";
        case Habit::UpOnly: return "up-only";
    }
    return "?";
}

std::string TrialLine(size_t i, const KeyboardDriver::Style& s, const cs::DriftTrialResult& r) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "  %4zu %5.1f km/h %-10s reaction %.2f tap %.2f aim %2.0f %-9s %-5s  %-4s %-4s %-6s widest %5.1f "
                  "held %5.1f\n",
                  i, s.entryKmh, EntryName(s.entry), s.reactionSeconds, s.tapSeconds, s.targetDeg,
                  HabitName(s.throttle), s.turnLeft ? "left" : "right", r.held ? "HELD" : "-", r.spun ? "SPIN" : "-",
                  r.steady ? "STEADY" : "-", r.widestDeg, r.heldAngleDeg);
    return line;
}

struct Tally {
    int trials = 0, held = 0, spun = 0, steady = 0;
    void Add(const cs::DriftTrialResult& r) {
        ++trials;
        held += r.held;
        spun += r.spun;
        steady += r.steady;
    }
};

std::string Percent(int n, int of) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%%", of ? 100.0 * n / of : 0.0);
    return text;
}

// One car's rows of the five tables, each line starting with the table's number.
std::string CarRows(int car, bool trials, size_t sample) {
    std::string out;
    char line[512];
    const char* name = cs::CarCatalog(car).name;
    const std::vector<KeyboardDriver::Style> grid = cs::DriftGrid();
    std::array<Tally, 4> habits{};
    Tally all;
    std::array<std::vector<float>, 3> angles;  // per aim 25, 35, 45
    float widest = 0;
    for (size_t i = 0; i < grid.size(); i += sample) {
        const cs::DriftTrialResult r = cs::RunDriftTrial(car, grid[i]);
        habits[static_cast<size_t>(grid[i].throttle)].Add(r);
        all.Add(r);
        if (r.held && !r.spun) {
            angles[static_cast<size_t>((grid[i].targetDeg - 25) / 10)].push_back(r.heldAngleDeg);
            widest = std::max(widest, r.heldAngleDeg);
        }
        if (trials) out += "0" + TrialLine(i, grid[i], r);
    }
    for (const KeyboardDriver::Style& s : cs::UpOnlyGrid())
        habits[static_cast<size_t>(Habit::UpOnly)].Add(cs::RunDriftTrial(car, s));
    const auto h = [&](Habit which) { return habits[static_cast<size_t>(which)]; };
    const Tally up = h(Habit::UpHeld), lift = h(Habit::LiftWhenWide), onOff = h(Habit::OnOffAtAim),
                only = h(Habit::UpOnly);
    std::snprintf(line, sizeof line, "1| %d %s | %s | %s | %s | %s | %s | %s / %s / %s / %s | %s | %.0f° |\n", car,
                  name, Percent(all.held, all.trials).c_str(), Percent(up.held, up.trials).c_str(),
                  Percent(lift.held, lift.trials).c_str(), Percent(onOff.held, onOff.trials).c_str(),
                  Percent(only.held, only.trials).c_str(), Percent(up.spun, up.trials).c_str(),
                  Percent(lift.spun, lift.trials).c_str(), Percent(onOff.spun, onOff.trials).c_str(),
                  Percent(only.spun, only.trials).c_str(), Percent(all.steady, all.trials).c_str(), widest);
    out += line;

    std::string row = "2| " + std::to_string(car) + " " + name + " |";
    for (size_t a = 0; a < 3; ++a) {
        const float aim = 25 + 10 * static_cast<float>(a);
        double sum = 0;
        int within = 0;
        for (float v : angles[a]) {
            sum += v;
            within += std::fabs(v - aim) <= 10;
        }
        const int n = static_cast<int>(angles[a].size());
        std::snprintf(line, sizeof line, " %.1f° (%s of %d) |", n ? sum / n : 0.0, Percent(within, n).c_str(), n);
        row += line;
    }
    out += row + "\n";

    std::vector<float> windows = cs::ForgivenessWindows(car);
    std::sort(windows.begin(), windows.end());
    std::string curve;
    float biggestStep = 0, last = -1000;
    for (const cs::ThrottlePoint& p : cs::ThrottleCurve(car)) {
        std::snprintf(line, sizeof line, "%s%.1f: %s", curve.empty() ? "" : ", ", static_cast<double>(p.throttle),
                      p.spun ? "spun" : (std::to_string(static_cast<int>(std::lround(p.slideDeg))) + "°").c_str());
        curve += line;
        const float now = p.spun ? 120 : p.slideDeg;
        if (last > -1000) biggestStep = std::max(biggestStep, std::fabs(now - last));
        last = now;
    }
    const cs::GripCorner coast = cs::HeldTurnKey(car, false), power = cs::HeldTurnKey(car, true);
    std::snprintf(line, sizeof line,
                  "3| %d %s | %.2f s (least %.2f s) | %s (largest step %.0f°) | %.2f g, %.1f° | %.2f g, %.1f° |\n", car,
                  name, windows[windows.size() / 2], windows.front(), curve.c_str(), biggestStep, coast.lateralG,
                  coast.widestSlideDeg, power.lateralG, power.widestSlideDeg);
    out += line;

    const cs::CarFigures f = cs::MeasureCarFigures(car);
    const float topUp = cs::TopSpeedKmh(car, {.speed = 5});
    const float torqueUp = cs::From80To120Seconds(car, {.torque = 5});
    const float rpmUp = cs::From80To120Seconds(car, {.rpm = 5});
    const float brakeUp = cs::Brake100Metres(car, {.brake = 5});
    const auto change = [](float stock, float upgraded) { return 100 * (upgraded - stock) / std::max(stock, 1e-3f); };
    std::snprintf(line, sizeof line,
                  "4| %d %s | %.2f s | %.2f s | %.1f m | %.2f g | %.0f km/h | %.0f km/h (%+.0f%%) | %.2f s (%+.0f%%) | "
                  "%.2f s (%+.0f%%) | %.1f m (%+.0f%%) |\n",
                  car, name, f.zeroTo100Seconds, f.from80To120Seconds, f.brake100Metres, f.skidpadG, f.topSpeedKmh,
                  topUp, change(f.topSpeedKmh, topUp), torqueUp, change(f.from80To120Seconds, torqueUp), rpmUp,
                  change(f.from80To120Seconds, rpmUp), brakeUp, change(f.brake100Metres, brakeUp));
    out += line;

    const cs::RollingFigures r = cs::MeasureRollingFigures(car);
    std::snprintf(line, sizeof line, "5| %d %s | %.1f m | %.2f g | %.1f m | %.2f |\n", car, name, r.coastFrom20Metres,
                  r.stopJoltG, r.rollAfterReverseMetres, r.leastMovingThrottle);
    out += line;
    return out;
}

// Runs CarRows for each car in a process of its own and returns their outputs in car order.
std::vector<std::string> AllCars(const std::vector<int>& cars, bool trials, size_t sample) {
    std::vector<std::pair<pid_t, int>> children;
    for (int car : cars) {
        int fds[2];
        if (pipe(fds) != 0) return {};
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string rows = CarRows(car, trials, sample);
            size_t at = 0;
            while (at < rows.size()) {
                const ssize_t n = write(fds[1], rows.data() + at, rows.size() - at);
                if (n <= 0) break;
                at += static_cast<size_t>(n);
            }
            _exit(0);
        }
        close(fds[1]);
        children.push_back({pid, fds[0]});
    }
    std::vector<std::string> outputs;
    for (auto [pid, fd] : children) {
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
        close(fd);
        waitpid(pid, nullptr, 0);
        outputs.push_back(text);
    }
    return outputs;
}

void PrintTable(const std::vector<std::string>& outputs, char table, const char* header) {
    std::printf("%s", header);
    for (const std::string& text : outputs) {
        size_t at = 0;
        while (at < text.size()) {
            const size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end - at);
            // A table row ("1| ...") or a trial line ("0  ..."), printed without its table's number.
            if (line.size() > 1 && line[0] == table && (line[1] == '|' || line[1] == ' '))
                std::printf("%s\n", line.c_str() + 1);
            at = end == std::string::npos ? text.size() : end + 1;
        }
    }
    std::printf("\n");
}

// One frame of a traced drive.
void PrintFrame(float t, cs::DriftRig& rig) {
    const cs::VehicleController& c = rig.car();
    std::printf("%5.2f slide %6.1f rear %6.1f yaw %6.1f kmh %5.1f steer %5.1f gear %d drifting %d\n", t, rig.slideDeg(),
                rig.rearSlideDeg(), rig.yawRateDeg(), rig.groundSpeedKmh(), c.steerAngleDeg(), c.gear(),
                c.isDrifting() ? 1 : 0);
}

int TraceThrottle(int car, float throttle) {
    const cs::ThrottlePoint p = cs::HeldOnThrottle(car, throttle, 50, PrintFrame);
    std::printf("throttle %.2f: held %.1f%s\n", static_cast<double>(throttle), static_cast<double>(p.slideDeg),
                p.spun ? " (spun)" : "");
    return 0;
}

int TraceCorner(int car) {
    for (bool throttle : {false, true}) {
        std::printf("turn key held at 80 km/h, %s\n", throttle ? "Up held" : "coasting");
        cs::HeldTurnKey(car, throttle, 80, 3, PrintFrame);
    }
    return 0;
}

int Trace(int car, size_t index, float letGoAfter) {
    std::vector<KeyboardDriver::Style> grid = cs::DriftGrid();
    for (const KeyboardDriver::Style& s : cs::UpOnlyGrid()) grid.push_back(s);  // from 4,536 on
    if (index >= grid.size()) return 2;
    const auto line = [](float t, const cs::HeldKeys& k, cs::DriftRig& rig) {
        const cs::VehicleController& c = rig.car();
        std::printf(
            "%5.2f %c%c%c%c%c slide %7.1f rear %7.1f yaw %7.1f kmh %5.1f fwd %6.1f steer %6.1f gear %d rpm %4.0f "
            "drifting %d\n",
            t, k.up ? 'U' : '.', k.down ? 'D' : '.', k.left ? 'L' : '.', k.right ? 'R' : '.', k.space ? 'H' : '.',
            rig.slideDeg(), rig.rearSlideDeg(), rig.yawRateDeg(), rig.groundSpeedKmh(), rig.forwardSpeedKmh(),
            c.steerAngleDeg(), c.gear(), c.engineRPM(), c.isDrifting() ? 1 : 0);
    };
    std::printf("%s", TrialLine(index, grid[index], cs::RunDriftTrial(car, grid[index], letGoAfter, line)).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int only = -1;
    long trace = -1;
    float letGo = -1;
    bool trials = false, corner = false;
    float pedal = -1;
    size_t sample = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--car") == 0 && i + 1 < argc) only = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--sample") == 0 && i + 1 < argc)
            sample = static_cast<size_t>(std::max(1, std::atoi(argv[++i])));
        else if (std::strcmp(argv[i], "--trace") == 0 && i + 1 < argc) trace = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--let-go") == 0 && i + 1 < argc)
            letGo = static_cast<float>(std::atof(argv[++i]));
        else if (std::strcmp(argv[i], "--trials") == 0) trials = true;
        else if (std::strcmp(argv[i], "--corner") == 0) corner = true;
        else if (std::strcmp(argv[i], "--throttle") == 0 && i + 1 < argc)
            pedal = static_cast<float>(std::atof(argv[++i]));
        else {
            std::fprintf(stderr,
                         "usage: countersteer_drift_feel [--car N] [--sample K] [--trials] [--trace I [--let-go S]] "
                         "[--corner] [--throttle U]\n");
            return 2;
        }
    }
    if (trace >= 0) return Trace(std::max(only, 0), static_cast<size_t>(trace), letGo);
    if (corner) return TraceCorner(std::max(only, 0));
    if (pedal >= 0) return TraceThrottle(std::max(only, 0), pedal);
    std::vector<int> cars;
    for (int car = 0; car < cs::kCarCount; ++car)
        if (only < 0 || car == only) cars.push_back(car);
    const std::vector<std::string> outputs = AllCars(cars, trials && only >= 0, sample);
    if (trials) PrintTable(outputs, '0', "");
    PrintTable(outputs, '1',
               "| Car | Hold 3 s (all habits) | Up held | Lift when wide | On/off at the aim | Up only, no steering | "
               "Spun: up held / lift / on-off / up only | Steady (20° band) | Widest held |\n"
               "|---|---|---|---|---|---|---|---|---|\n");
    PrintTable(outputs, '2', "| Car | Aim 25°: mean held (within ±10°) | Aim 35° | Aim 45° |\n|---|---|---|---|\n");
    PrintTable(outputs, '3',
               "| Car | Forgiveness (median) | Analog throttle at 50 km/h: held slide | Turn key 1 s at 80 km/h, "
               "coasting | ... Up held |\n|---|---|---|---|---|\n");
    PrintTable(outputs, '4',
               "| Car | 0-100 | 80-120 | 100-0 | Skidpad | Top speed | Top speed, speed 5 | 80-120, torque 5 | "
               "80-120, rpm 5 | 100-0, brakes 5 |\n|---|---|---|---|---|---|---|---|---|---|\n");
    PrintTable(outputs, '5',
               "| Car | Coast from 20 km/h | Hardest deceleration of its last second | Roll after reversing | Least "
               "throttle that moves it |\n|---|---|---|---|---|\n");
    return 0;
}

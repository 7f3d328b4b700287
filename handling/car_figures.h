#pragma once
// The straight-line and cornering figures of one car of the catalogue on the flat plain,
// with its inputs written straight into the controller (no driver shaping in between), stock
// or with upgrades.
#include "handling/drift_rig.h"

namespace cs {

struct CarFigures {
    float zeroTo100Seconds = 0;    // full throttle from standing; 0 when 100 km/h is never reached in 30 s
    float from80To120Seconds = 0;  // full throttle from 80 km/h rolling; 0 when 120 is never reached in 30 s
    float brake100Metres = 0;      // full brakes from 100 km/h until stopped
    float skidpadG = 0;            // steady lateral acceleration on a 30 m circle, in g
    float topSpeedKmh = 0;         // full throttle from standing, the speed after 90 s
};

// What the car does with the throttle shut or barely open.
struct RollingFigures {
    float coastFrom20Metres = 0;       // no throttle from 20 km/h until stopped (60 s at most)
    float stopJoltG = 0;               // the hardest deceleration of that coast's last second above 0.5 km/h, in g
    float rollAfterReverseMetres = 0;  // released after 3 s of full reverse, until stopped
    float leastMovingThrottle = 0;     // smallest throttle (steps of 0.05) that moves the car off in 3 s
};

float ZeroTo100Seconds(int carIndex, const UpgradeLevels& upgrades = {});
float From80To120Seconds(int carIndex, const UpgradeLevels& upgrades = {});
float Brake100Metres(int carIndex, const UpgradeLevels& upgrades = {});
float TopSpeedKmh(int carIndex, const UpgradeLevels& upgrades = {});
// The car follows a 30 m circle while its speed creeps up by 0.5 km/h a second, until it can no
// longer hold the circle; the figure is the best 2 s average of v²/r while it stays within 0.5 m.
float SkidpadG(int carIndex);
CarFigures MeasureCarFigures(int carIndex, const UpgradeLevels& upgrades = {});
RollingFigures MeasureRollingFigures(int carIndex);

}  // namespace cs

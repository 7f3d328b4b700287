#pragma once
// The straight-line and cornering figures of one car of the catalogue on the flat plain,
// with its inputs written straight into the controller (no driver shaping in between).
namespace cs {

struct CarFigures {
    float zeroTo100Seconds = 0;  // full throttle from standing; 0 when 100 km/h is never reached in 30 s
    float brake100Metres = 0;    // full brakes from 100 km/h until stopped
    float skidpadG = 0;          // steady lateral acceleration on a 30 m circle, in g
};

// What the car does with the throttle shut or barely open.
struct RollingFigures {
    float coastFrom20Metres = 0;       // no throttle from 20 km/h until stopped (60 s at most)
    float stopJoltG = 0;               // the hardest deceleration of that coast's last second above 0.5 km/h, in g
    float rollAfterReverseMetres = 0;  // released after 3 s of full reverse, until stopped
    float leastMovingThrottle = 0;     // smallest throttle (steps of 0.05) that moves the car off in 3 s
};

float ZeroTo100Seconds(int carIndex);
float Brake100Metres(int carIndex);
// The car follows a 30 m circle while its speed creeps up by 0.5 km/h a second, until it can no
// longer hold the circle; the figure is the best 2 s average of v²/r while it stays within 0.5 m.
float SkidpadG(int carIndex);
CarFigures MeasureCarFigures(int carIndex);
RollingFigures MeasureRollingFigures(int carIndex);

}  // namespace cs

#pragma once
// The straight-line and cornering figures of one car of the catalogue on the flat plain,
// with its inputs written straight into the controller (no driver shaping in between).
namespace cs {

struct CarFigures {
    float zeroTo100Seconds = 0;  // full throttle from standing; 0 when 100 km/h is never reached in 30 s
    float brake100Metres = 0;    // full brakes from 100 km/h until stopped
    float skidpadG = 0;          // steady lateral acceleration on a 30 m circle, in g
};

float ZeroTo100Seconds(int carIndex);
float Brake100Metres(int carIndex);
// The car follows a 30 m circle while its speed creeps up by 0.5 km/h a second, until it can no
// longer hold the circle; the figure is the best 2 s average of v²/r while it stays within 0.5 m.
float SkidpadG(int carIndex);
CarFigures MeasureCarFigures(int carIndex);

}  // namespace cs

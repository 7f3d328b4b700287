#pragma once
// CarSheet: the figures of a car as the tuning screen's Figures panel shows them, worked out
// from the car's definition and the four figures the upgrades change (its controller's, as
// the upgrade loader has set them): the top speed, the time from 0 to 100 km/h, the peak
// power, the sideways grip and the rest. The sprint is a straight-line run of the
// controller's own drive (its torque curve, gears, traction and drag) stepped at the
// physics rate, without the chassis and the tyres' slip: within a twentieth of what the car
// does on the plain (tests/tuning_test.cpp holds them together).
#include "vehicle/car_definition.h"

namespace cs {

// The four figures the upgrades change.
struct DriveFigures {
    float topSpeedKmh = 0;
    float engineTorqueNm = 0;
    float maxEngineRpm = 0;
    float brakeTorqueNm = 0;
    bool operator==(const DriveFigures&) const = default;
};

struct CarSheet {
    float topSpeedKmh = 0;
    float zeroTo100Seconds = 0;  // 0 when 100 km/h is out of reach (30 s)
    float powerHp = 0;           // peak, metric horsepower
    float gripG = 0;             // the tyres' sideways limit, in g
    float engineTorqueNm = 0;
    float maxEngineRpm = 0;
    float brakeTorqueNm = 0;
    float massKg = 0;
};

// The car as the factory made it.
DriveFigures FactoryFigures(const CarDefinition& car);
CarSheet SheetOf(const CarDefinition& car, const DriveFigures& now);

}  // namespace cs

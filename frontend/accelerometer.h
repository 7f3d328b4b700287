#pragma once
// Accelerometer: the device's accelerometer through SDL's sensors, where it has one (phones;
// a desktop has none and SDL reports no sensor). Each frame its reading becomes the engine's
// Input::accelerometer, which stays empty without one, so the game hides what needs it.
#include "core/input.h"

struct _SDL_Sensor;

namespace cs {

class Accelerometer {
public:
    Accelerometer();
    ~Accelerometer();
    Accelerometer(const Accelerometer&) = delete;
    Accelerometer& operator=(const Accelerometer&) = delete;

    void Feed(Input& input) const;
    bool present() const { return sensor_ != nullptr; }

private:
    _SDL_Sensor* sensor_ = nullptr;
    bool started_ = false;  // the sensor subsystem is ours to quit
};

}  // namespace cs

/*
 * Opens the first accelerometer that SDL lets it open and copies that sensor's three values,
 * unscaled and in SDL's order, into the input on each Feed.
 */
#include "frontend/accelerometer.h"

#include <SDL.h>

namespace cs {

Accelerometer::Accelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;  // optional: the game plays without one
    started_ = true;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            sensor_ = SDL_SensorOpen(i);
            if (sensor_) break;
        }
}

Accelerometer::~Accelerometer() {
    if (sensor_) SDL_SensorClose(sensor_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void Accelerometer::Feed(Input& input) const {
    float data[3] = {0, 0, 0};
    if (!sensor_ || SDL_SensorGetData(sensor_, data, 3) != 0) {
        // Clearing on a failed read keeps an old reading from passing as current.
        input.accelerometer.reset();
        return;
    }
    input.accelerometer = Vec3{data[0], data[1], data[2]};
}

}  // namespace cs

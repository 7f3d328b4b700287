#pragma once
// DriftRig: one car of the catalogue on a flat plain ten kilometres across, in an engine of
// its own over an in-memory profile. A player's keys drive it (held keys, read by the car's
// DrivingInput exactly as in the window), or a measurement takes the wheel and writes the
// controller's inputs itself. Readings are taken from the chassis, not from the controller,
// so they mean the same whatever the controller computes.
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
#include "engine/scene_manager.h"
#include "engine/ui_pointer.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "store/profile_store.h"

namespace cs {

constexpr float kFrame = 1.0f / 60;  // s: one frame, the engine's fixed step

class GameObject;
class VehicleController;

// Performance upgrade levels, 0 (stock) to 5, as the garage stores them.
struct UpgradeLevels {
    int speed = 0, torque = 0, rpm = 0, brake = 0;
};

// The keys a keyboard player holds in one frame.
struct HeldKeys {
    bool up = false, down = false, left = false, right = false, space = false;
};

class DriftRig {
public:
    explicit DriftRig(int carIndex, const UpgradeLevels& upgrades = {});
    DriftRig(const DriftRig&) = delete;
    DriftRig& operator=(const DriftRig&) = delete;

    // Presses and releases keys so exactly these are held from the next frame on.
    void Hold(const HeldKeys& keys);
    // Switches the car's DrivingInput off: the controller keeps the inputs written to it.
    void TakeWheel();
    // Drives through the script's path (input().drive), as the given device; analog values.
    void Drive(float throttle, float steer, float handbrake, ControllerType device = ControllerType::Keyboard);
    void Frame();
    void Seconds(float s);
    // Puts the car straight at this speed along its heading, wheels rolling, no spin.
    void Launch(float kmh);

    VehicleController& car() { return *controller_; }
    Engine& engine() { return engine_; }
    double seconds() const { return frames_ / 60.0; }

    Vec3 position() const;
    // Speed over the ground, km/h (horizontal).
    float groundSpeedKmh() const;
    // Speed along the heading, km/h (negative rolling backwards).
    float forwardSpeedKmh() const;
    // Angle from the heading to the direction of travel over the whole circle, -180..180
    // degrees, + when the car travels to the right of where its nose points. 0 when still.
    float slideDeg() const;
    // The same angle at the rear axle.
    float rearSlideDeg() const;
    // Yaw rate, degrees per second, + turning right seen from above.
    float yawRateDeg() const;

private:
    StderrLog log_{false};
    ProfileStore store_{log_};
    Engine engine_{store_, log_};
    GameObject* object_ = nullptr;
    VehicleController* controller_ = nullptr;
    HeldKeys held_;
    long frames_ = 0;
};

}  // namespace cs

/*
 * Holds the process-wide driving settings and turns the chosen behaviour into tuning figures. The
 * two presets are compile-time constants; the single shared object stores only which behaviour and
 * which controller type are selected. Readers go through preset(), which looks at the behaviour on
 * each call, so a switch shows at the next call with nothing to copy or refresh. The per-device
 * steering share goes through the same lookup and therefore changes with the behaviour too.
 */
#include "vehicle/vehicle_settings.h"

namespace cs {

namespace {
// Designated initializers must keep the declaration order of Preset, and a field left out would
// silently become 0. Slip angles end at 180 degrees, so a slideNetDeg of 180 leaves no slide past
// the net here, while the drift preset sets it at 72. The two closing limits meet at closeRateDeg
// x closeSeconds: 45 x 0.4 = 18 degrees here, 25 x 0.5 = 12.5 in the drift preset; below that
// angle closeSeconds is the tighter one.
constexpr VehicleSettings::Preset kGrip{.frontGripScale = 1,
                                        .rearGripScale = 1.04f,
                                        .rearSlideDrop = 0,
                                        .handbrakeGripScale = 0.9f,
                                        .driveGripShare = 0.95f,
                                        .spinUpSeconds = 0.15f,
                                        .spinDownSeconds = 0.2f,
                                        .slideThrottleFrom = 0.4f,
                                        .slideBandDeg = 10,
                                        .slideQuickensDeg = 30,
                                        .leftAloneQuickensDeg = 30,
                                        .closeRateDeg = 45,
                                        .closeSeconds = 0.4f,
                                        .counterRateDeg = 45,
                                        .turnInRateDeg = 25,
                                        .slideGain = 0.6f,
                                        .slidePullDeg = 10,
                                        .keysShare = 1,
                                        .padShare = 1,
                                        .slideEngageDeg = 10,
                                        .slideReleaseDeg = 4,
                                        .spinGuardDeg = 40,
                                        .spinGuardRate = 8,
                                        .spinGuardDamping = 2,
                                        .slideNetDeg = 180,
                                        .netCloseRateDeg = 45};
// Tuned with countersteer_drift_feel (README, docs/handling.md): the grid's keyboard drivers
// hold their drifts near what they aim for with any throttle habit that steers, and one that
// holds Up and never steers is caught by the net and straightens.
constexpr VehicleSettings::Preset kDrift{.frontGripScale = 1.0f,
                                         .rearGripScale = 1.0f,
                                         .rearSlideDrop = 0.3f,
                                         .handbrakeGripScale = 0.85f,
                                         .driveGripShare = 0.97f,
                                         .spinUpSeconds = 0.25f,
                                         .spinDownSeconds = 0.8f,
                                         .slideThrottleFrom = 0.0f,
                                         .slideBandDeg = 10,
                                         .slideQuickensDeg = 30,
                                         .leftAloneQuickensDeg = 21,
                                         .closeRateDeg = 25,
                                         .closeSeconds = 0.5f,
                                         .counterRateDeg = 12,
                                         .turnInRateDeg = 25,
                                         .slideGain = 0.6f,
                                         .slidePullDeg = 10,
                                         .keysShare = 1,
                                         .padShare = 1,
                                         .slideEngageDeg = 12,
                                         .slideReleaseDeg = 3,
                                         .spinGuardDeg = 60,
                                         .spinGuardRate = 30,
                                         .spinGuardDamping = 8,
                                         .slideNetDeg = 72,
                                         .netCloseRateDeg = 90};
}  // namespace

// Built on the first call and alive until the process exits. Keep the result as a reference: the
// class can be copied, and changes to a copy reach nobody else.
VehicleSettings& VehicleSettings::Instance() {
    static VehicleSettings settings;
    return settings;
}

// The reference points at a constant, so one held across a change of behavior still reads the old
// preset.
const VehicleSettings::Preset& VehicleSettings::preset() const { return behavior == Behavior::Drift ? kDrift : kGrip; }

// Every device other than Pad gets the keys' share.
float VehicleSettings::keyShare(ControllerType device) const {
    return device == ControllerType::Pad ? preset().padShare : preset().keysShare;
}

// Assigns in place, so references from Instance() stay valid and see Drift and Keyboard again.
void VehicleSettings::Reset() { *this = VehicleSettings{}; }

}  // namespace cs

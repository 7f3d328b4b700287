/*
 * Passes the profile to the key, pad and display readers in turn; each sets its own part of the
 * engine.
 */
#include "settings/stored_settings.h"

#include "engine/engine.h"
#include "settings/stored_display.h"
#include "settings/stored_keys.h"
#include "settings/stored_pad.h"

namespace cs {

void ApplyStoredSettings(const ProfileStore& profile, Engine& engine) {
    ApplyDriveKeys(profile, engine.input());
    ApplyPadControls(profile, engine.input());
    ApplyDisplayOptions(profile, engine);
}

}  // namespace cs

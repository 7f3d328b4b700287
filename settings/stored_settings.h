#pragma once
// The player's stored settings applied at once: the driving keys, the pad and the display
// options, as the game does when it starts (a run started straight on a track too).
namespace cs {

class Engine;
class ProfileStore;

void ApplyStoredSettings(const ProfileStore& profile, Engine& engine);

}  // namespace cs

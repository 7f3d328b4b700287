#pragma once
// Procedural UI sprites: white coverage masks the UI tints with an Image's colour, so the
// on-screen controls need no picture files.
#include <cstdint>
#include <string>
#include <vector>

namespace cs {

// Names: "circle", "ring", "steering_wheel", "arrow_left", "arrow_right", "arrow_up",
// "arrow_down", "pause", "camera", "handbrake", "coin", "star", "lock", "car", "settings",
// "sound", "sound_off", "key", "money", "back". Fills `mask`
// (size x size, row 0 at the top) and returns true for a known name.
bool RenderSpriteMask(const std::string& name, int size, std::vector<uint8_t>& mask);

}  // namespace cs

#pragma once
// Screenshots: the window's back buffer as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace cs {

// Reads the default framebuffer (call after drawing, before the swap) and writes it;
// false when the file cannot be written.
bool SaveScreenshot(const std::string& path, int width, int height);
// Writes tightly packed RGBA rows, the first row at the bottom (as GL reads them).
bool WritePngBottomUp(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// "countersteer-YYYYMMDD-HHMMSS.png" in the current folder.
std::string TimestampedScreenshotName();

}  // namespace cs

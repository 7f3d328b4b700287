#pragma once
// The game's version as the build names it (CMakeLists.txt's project version), for the
// credits ("Version 1.0.0").
namespace cs {

const char* GameVersion();

}  // namespace cs

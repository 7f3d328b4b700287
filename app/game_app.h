#pragma once
// Starts the game over one engine with one of two front ends: the window, or headless
// (fixed frames, optionally driven by a script). Returns the process exit code.
#include <iosfwd>

#include "app/app_options.h"

namespace cs {

class Engine;

// Exit codes beyond the script driver's 0/1/2.
constexpr int kExitProfileLocked = 3;
constexpr int kExitWindowFailed = 4;

int RunGame(const AppOptions& options, std::ostream& out, std::ostream& err);

// The --report line: scene, frames, game time and what the components recorded.
std::string RunReportLine(Engine& engine);

}  // namespace cs

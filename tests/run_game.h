#pragma once
// Runs the game's executable as a separate process, the way a player or CI starts it.
#include <sys/wait.h>
#include <cstdio>
#include <string>

#include "test_paths.h"

namespace cs::testing {

// Runs a shell command; returns its exit code, its standard output (and whatever it sends
// there) in `output`.
inline int RunCommand(const std::string& command, std::string& output) {
    FILE* pipe = popen(command.c_str(), "r");
    output.clear();
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    return WEXITSTATUS(pclose(pipe));
}

// Runs a script of tests/scripts/ headless on the profile at `profile`, output and errors
// together in `output`.
inline int RunScriptFile(const std::string& profile, const char* script, std::string& output) {
    return RunCommand(GameBinary() + " --headless --profile " + profile + " --script " + SourceDir() +
                          "/tests/scripts/" + script + " 2>&1",
                      output);
}

}  // namespace cs::testing

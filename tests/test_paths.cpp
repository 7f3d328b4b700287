#include "test_paths.h"

#include <cstdlib>

namespace cs::testing {

// The only test file built with the build's own paths, so a clone in another folder
// compiles every other test file the same way (and a compiler cache shares them).
std::string GameBinary() { return CS_BINARY; }
std::string SourceDir() { return CS_SOURCE_DIR; }

namespace {

// No test reaches outside the machine: the game (here and in every process a test starts)
// reads a links file whose connectivity check goes to a closed loopback port, and so reads
// as offline at once. A test that wants an answer starts its own loopback server.
[[maybe_unused]] const bool kOfflineLinks = [] {
    if (!std::getenv("COUNTERSTEER_LINKS")) setenv("COUNTERSTEER_LINKS", CS_SOURCE_DIR "/tests/data/links.json", 1);
    return true;
}();

}  // namespace

}  // namespace cs::testing

// Fuzz target: the script language (docs/scripting.md), line by line through the driver on
// the real game. Waits longer than a few frames are cut short so one input stays quick; the
// rest of each line runs as written.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/number_parse.h"
#include "app/script_driver.h"
#include "fuzz/fuzz_game.h"

namespace {

// Whether a line would hold the game for more than a few frames.
bool WaitsLong(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    const std::string& command = args[0];
    if (command != "frames" && command != "seconds" && command != "until") return false;
    if (command == "until") return true;
    double amount = 0;
    return args.size() < 2 || !cs::ParseNumber(args[1], amount) || amount > 4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static cs::fuzz::FuzzGame game;
    std::ostringstream out, err;
    cs::ScriptDriver driver(game.engine, out, err);
    game.engine.scenes().LoadScene(0);
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (int number = 1; std::getline(script, line) && number <= 64; ++number) {
        std::string error;
        const std::vector<std::string> args = cs::ScriptDriver::Tokenize(line, error);
        if (WaitsLong(args)) continue;
        driver.RunLine(line, number);
    }
    return 0;
}

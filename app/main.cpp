/*
 * Parses the arguments, then prints the usage for an error or --help, or runs the game and returns
 * its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/game_app.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    cs::AppOptions options;
    if (const std::string error = cs::ParseAppOptions(args, options); !error.empty()) {
        std::cerr << "countersteer: " << error << "\n" << cs::AppUsage();
        return 2;
    }
    // Reached only if the whole line parsed, so an error elsewhere wins over --help.
    if (options.help) {
        std::cout << cs::AppUsage();
        return 0;
    }
    return cs::RunGame(options, std::cout, std::cerr);
}

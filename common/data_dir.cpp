#include "common/data_dir.h"

#include <cstdlib>

namespace cs {

// The only file built with the data folder's path, so a build in another folder compiles
// every other file the same way (and a compiler cache shares them).
std::string DataDir() {
    if (const char* dir = std::getenv("COUNTERSTEER_DATA"); dir && *dir) return dir;
    return CS_DATA_DIR;
}

}  // namespace cs

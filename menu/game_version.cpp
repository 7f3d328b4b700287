/*
 * Returns the version the build defines, or "unknown" without one.
 */
#include "menu/game_version.h"

#ifndef CS_GAME_VERSION
#define CS_GAME_VERSION "unknown"
#endif

namespace cs {

const char* GameVersion() { return CS_GAME_VERSION; }

}  // namespace cs

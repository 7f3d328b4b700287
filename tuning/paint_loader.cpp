/*
 * Reads one colour index at start and writes the matching palette entry into the material, which
 * stays untouched if a check fails.
 */
#include "tuning/paint_loader.h"

#include "core/table_index.h"
#include "store/profile_store.h"

namespace cs {

void PaintLoader::Start() {
    const std::string key = Key();
    if (!mat || !profile().Contains(key)) return;
    const int stored = profile().ReadInt(key, 0);
    if (stored >= 0 && stored < kStoredColors && InTable(Colors, stored))
        mat->color = Colors[static_cast<size_t>(stored)];
}

}  // namespace cs

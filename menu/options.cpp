/*
 * Keeps the settings pages in step with a stored tab number: a button only writes the number, and
 * the next Update shows its page and hides the other two.
 */
#include "menu/options.h"

#include "common/profile_keys.h"
#include "engine/game_object.h"
#include "store/profile_store.h"

namespace cs {

void options::Start() {
    if (!profile().Contains(keys::options)) profile().WriteInt(keys::options, 0);
}

void options::Update() {
    const int tab = profile().ReadInt(keys::options, 0);
    if (tab < 1 || tab > 3) return;
    Show(general, tab == 1);
    Show(graph, tab == 2);
    Show(lang, tab == 3);
}

void options::selectOptions(int id) {
    if (id < 1 || id > 3) return;
    profile().WriteInt(keys::options, id);
}

}  // namespace cs

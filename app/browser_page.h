#pragma once
// The game's side of the browser page (web/index.html): the profile's folder is copied to
// IndexedDB after each write the store commits, and the page may ask what the game shows
// (countersteer_query, for its browser test); the page opens the game's links. Built for the
// browser only.
#include <memory>

namespace cs {

class Engine;
class Log;
class ProfileStore;
class UrlOpener;

// Before the profile opens: each commit asks the page to copy the profile folder to
// IndexedDB (the page runs one copy at a time and one more for commits made meanwhile), and
// each purchase tells the page, which asks once for storage the browser will not evict.
void SaveProfileToPage(ProfileStore& profile);
// Lets the page query this engine for the rest of its life.
void ShowEngineToPage(Engine& engine);
// The page's opener: a new tab with no way back to the game's page (window.open with
// noopener), for web addresses only.
std::unique_ptr<UrlOpener> PageUrlOpener(Log& log);

}  // namespace cs

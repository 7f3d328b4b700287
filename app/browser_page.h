#pragma once
// The game's side of the browser page (web/index.html): the profile's folder is copied to
// IndexedDB after each write the store commits, and the page may ask what the game shows
// (countersteer_query, for its browser test). Built for the browser only.
namespace cs {

class Engine;
class ProfileStore;

// Before the profile opens: each commit asks the page to copy the profile folder to
// IndexedDB (the page runs one copy at a time and one more for commits made meanwhile).
void SaveProfileToPage(ProfileStore& profile);
// Lets the page query this engine for the rest of its life.
void ShowEngineToPage(Engine& engine);

}  // namespace cs

#pragma once
// The window test's view into a running window (scripts/window_check.sh): for each `<what>`
// written, one a line, into a named pipe, the game prints what a script's `print <what>`
// would ("rect:FreeMoney = 432 263 200 64", "active:notice_panel = true") on standard
// output, between its frames, as the browser page's countersteer_query answers it. It only
// reads the game, never changes it: the test presses the buttons with the real pointer.
// Desktop only.
#include <string>

namespace cs {

class Engine;

// From the next frame on, for the rest of the run (the answering object is kept across scene
// loads). The pipe must exist; false when it cannot be opened.
bool AnswerQueriesFrom(Engine& engine, const std::string& pipePath);

}  // namespace cs

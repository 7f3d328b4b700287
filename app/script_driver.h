#pragma once
// ScriptDriver: runs a text script against the engine, one command a line (see
// docs/scripting.md). Exit codes: 0 done, 1 an expectation failed (expect, until, a click
// on a hidden object), 2 the script itself is wrong (unknown command, bad argument,
// unknown object or scene).
#include <iosfwd>
#include <string>
#include <vector>

#include "core/display_options.h"
#include "core/input.h"
#include "core/log.h"
#include "core/pad_button.h"
#include "core/quality.h"
#include "core/run_report.h"
#include "core/time.h"
#include "engine/advertising_service.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/font_measurer.h"
#include "engine/scene_manager.h"
#include "engine/ui_pointer.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "store/profile_store.h"

namespace cs {

class ScriptDriver {
public:
    ScriptDriver(Engine& engine, std::ostream& out, std::ostream& err);

    int Run(std::istream& script);
    // Runs one line; `lineNumber` is only for messages.
    int RunLine(const std::string& line, int lineNumber);
    // Advances one frame, applying and then releasing script key presses.
    void Frame();

    static std::vector<std::string> Tokenize(const std::string& line, std::string& error);

private:
    struct Failure {
        int code;
        std::string message;
    };
    using Args = std::vector<std::string>;

    int Execute(const Args& args);
    int Fail(int code, const std::string& message);
    // Current value of `what`, or a failure (code 2) when it names nothing.
    bool Query(const std::string& what, std::string& value);
    std::string DescribeDrawn();
    GameObject* FindObject(const std::string& name);
    // A frame count (whole) or seconds of frame time, as frames; false outside 0 to a day.
    bool FramesFor(const std::string& text, bool inFrames, long& frames);

    int CmdScene(const Args& a);
    int CmdClick(const Args& a);
    int CmdKey(const Args& a);
    int CmdPad(const Args& a);
    int CmdPointer(const Args& a);
    int CmdTouch(const Args& a);
    int CmdDrive(const Args& a);
    int CmdAutopilot(const Args& a);
    int CmdSet(const Args& a);
    int CmdUntil(const Args& a);
    int CmdPrint(const Args& a);
    int CmdExpect(const Args& a);

    Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    int line_ = 0;
    std::string error_;
    std::vector<Key> keysToRelease_;
    std::vector<PadButton> padToRelease_;
};

// Formats a float the way the script prints values: shortest text that reads back the same.
std::string FormatScriptNumber(double value);

}  // namespace cs

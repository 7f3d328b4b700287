/*
 * Turns the argument list into an AppOptions in one left-to-right pass, with the usage text kept
 * beside it. Flags set a field directly, while options with a value pull the next argument through
 * a small helper and, if numeric, range-check it before storing. The two phone options share
 * options.screen and each changes only its own part of it. The one rule that spans two options is
 * checked after the loop, and the first problem found ends the parse with its message.
 */
#include "app/app_options.h"

#include <climits>

#include "app/number_parse.h"
#include "app/run_limits.h"

namespace cs {

namespace {

// Window sizes from a small phone to well past any display (and any GL viewport).
constexpr long kMinWidth = 160, kMinHeight = 120, kMaxSide = 16384;

// A phone's screen: two pixels to a point, fingers for a pointer; a safe area given first stays.
ScreenMetrics PhoneScreen(const std::optional<ScreenMetrics>& given) {
    ScreenMetrics m = given.value_or(ScreenMetrics{});
    m.pixelsPerPoint = 2;
    m.touch = true;
    return m;
}

bool ParseSafeArea(const std::string& text, AppOptions& options) {
    long edges[4] = {};
    size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three edges must end at a comma, and the last takes the rest of the text. In
        // "0,44,0,34" the fourth starts at 7 and runs to the end, giving 34; with fewer than three
        // commas the search fails and the text is refused.
        const size_t comma = i < 3 ? text.find(',', from) : text.size();
        if (comma == std::string::npos) return false;
        if (ParseWhole(text.substr(from, comma - from), 0, 4096, edges[i]) != NumberCheck::Ok) return false;
        // At most the text's length, as after "1,2,3,", where substr still accepts it and yields
        // an empty fourth edge.
        from = comma + 1;
    }
    // Reached only once all four edges have parsed, so a bad list leaves options.screen as it was.
    ScreenMetrics m = options.screen.value_or(ScreenMetrics{});
    m.safeLeft = static_cast<float>(edges[0]);
    m.safeTop = static_cast<float>(edges[1]);
    m.safeRight = static_cast<float>(edges[2]);
    m.safeBottom = static_cast<float>(edges[3]);
    options.screen = m;
    return true;
}

}  // namespace

// Returns a string literal, so the caller never frees it. The ranges and defaults in it are plain
// text: a change to a limit in ParseAppOptions or a default in AppOptions has to be made here too.
const char* AppUsage() {
    return "usage: countersteer [options]\n"
           "  --headless            run without a window, GPU or sound device\n"
           "  --script FILE|-       drive the game with a script (see docs/scripting.md)\n"
           "  --scene INDEX|NAME    scene to start in (default: build index 0)\n"
           "  --frames N            run N frames, then quit\n"
           "  --seconds S           run S seconds of frame time, then quit\n"
           "  --autopilot           the car drives itself along the track's centre line\n"
           "  --report              print one JSON line with what the run produced\n"
           "  --profile PATH        profile file (default: $COUNTERSTEER_PROFILE or the user data folder)\n"
           "  --dev                 developer shortcuts (money and coin keys)\n"
           "  --screenshot PATH     window mode: save frame --frames N as PNG, then quit\n"
           "  --write-icon PATH     window mode: save the first car's portrait as a square PNG, then quit\n"
           "  --icon-size N         its side in pixels, 16 to 1024 (default 512)\n"
           "  --size WxH            window size (default 1280x720)\n"
           "  --fullscreen          start in fullscreen\n"
           "  --quality N           graphics quality level 0..5 for this run\n"
           "  --phone               lay the screens out as on a phone: 2 pixels a point, touch-sized targets\n"
           "  --safe-area L,T,R,B   pixels along each edge that a notch or home bar covers (with --phone)\n"
           "  --frame-stats         window mode: play in real time (--seconds S of wall-clock time)\n"
           "                        and print the median and minimum frames per second at exit\n"
           "  --query-pipe FIFO     window mode: for each <what> written into the named pipe, print what a\n"
           "                        script's print <what> would (the window test's view into the game)\n"
           "  --help                this text\n";
}

// On an error, the options before the bad one are already written to `options`, so use the result
// only when the returned text is empty. A repeated option overwrites its earlier value, and --help
// does not end the pass: a bad argument after it is still reported.
std::string ParseAppOptions(const std::vector<std::string>& args, AppOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option: "--script --headless" names a file "--headless". With nothing left
        // it returns false and changes neither i nor `out`.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--report") {
            options.report = true;
        } else if (arg == "--autopilot") {
            options.autopilot = true;
        } else if (arg == "--dev") {
            options.developer = true;
        } else if (arg == "--frame-stats") {
            options.frameStats = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--script") {
            if (!value(options.script)) return "--script needs a file (or - for standard input)";
        } else if (arg == "--scene") {
            if (!value(options.scene)) return "--scene needs a build index or a scene name";
        } else if (arg == "--profile") {
            if (!value(options.profilePath)) return "--profile needs a path";
        } else if (arg == "--query-pipe") {
            if (!value(options.queryPipe)) return "--query-pipe needs the path of a named pipe";
        } else if (arg == "--screenshot") {
            if (!value(options.screenshotPath)) return "--screenshot needs a PNG path";
        } else if (arg == "--write-icon") {
            if (!value(options.iconPath)) return "--write-icon needs a PNG path";
        } else if (arg == "--icon-size") {
            long n = 0;
            // value(v) has to come first, as it fills the text that is parsed. The range also
            // makes the cast to int below lossless.
            if (!value(v) || ParseWhole(v, 16, 1024, n) != NumberCheck::Ok)
                return "--icon-size needs a whole number of pixels from 16 to 1024";
            options.iconSize = static_cast<int>(n);
        } else if (arg == "--frames") {
            long n = 0;
            if (!value(v) || ParseWhole(v, 0, kMaxRunFrames, n) != NumberCheck::Ok)
                return "--frames needs a whole number of frames from 0 to " + std::to_string(kMaxRunFrames) +
                       " (a day)";
            // Storing 0 still fills the optional, which keeps "--frames 0" distinct from no
            // --frames at all.
            options.frames = n;
        } else if (arg == "--seconds") {
            double s = 0;
            // The limit in the message is written out by hand, so it has to be edited along with
            // kMaxRunSeconds.
            if (!value(v) || ParseReal(v, 0, kMaxRunSeconds, s) != NumberCheck::Ok)
                return "--seconds needs a number of seconds from 0 to 86400 (a day)";
            options.seconds = s;
        } else if (arg == "--quality") {
            // Which levels exist is the engine's to say (RunGame checks); here only that it is an int.
            long q = 0;
            if (!value(v) || ParseWhole(v, INT_MIN, INT_MAX, q) != NumberCheck::Ok)
                return "--quality needs a level number";
            options.quality = static_cast<int>(q);
        } else if (arg == "--phone") {
            // Passing in the current metrics makes the order of --phone and --safe-area
            // irrelevant: either one keeps what the other has set.
            options.screen = PhoneScreen(options.screen);
        } else if (arg == "--safe-area") {
            if (!value(v) || !ParseSafeArea(v, options))
                return "--safe-area needs L,T,R,B: four whole pixels, 0 to 4096";
        } else if (arg == "--size") {
            // A missing value and a value without an 'x' both end up as npos, so one message
            // covers them. "1280x720" splits at 4 into "1280" and "720".
            const size_t x = value(v) ? v.find('x') : std::string::npos;
            long w = 0, h = 0;
            // The npos test must stay first: npos + 1 wraps to 0, and the height would then be
            // parsed from the whole text.
            if (x == std::string::npos || ParseWhole(v.substr(0, x), kMinWidth, kMaxSide, w) != NumberCheck::Ok ||
                ParseWhole(v.substr(x + 1), kMinHeight, kMaxSide, h) != NumberCheck::Ok)
                return "--size needs WIDTHxHEIGHT, from 160x120 to 16384x16384";
            options.width = static_cast<int>(w);
            options.height = static_cast<int>(h);
        } else {
            return "unknown option '" + arg + "'";
        }
    }
    // Tests whether each was given, not its value, so "--frames 0 --seconds 5" is refused too.
    // Waiting until the loop is over catches the pair in either order.
    if (options.frames && options.seconds) return "give --frames or --seconds, not both";
    return {};
}

}  // namespace cs

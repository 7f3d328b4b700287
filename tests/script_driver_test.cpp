// The script driver: commands against a small fixture scene, and its exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/script_driver.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "run_game.h"
#include "store/profile_store.h"
#include "test_support.h"

namespace cs {
namespace {

using testing::TestEngine;

// The click target of the small scene below: its buttons call these methods, so a test can tell
// that a script's click reached a handler, and with which argument.
struct Counter : Component {
    CS_COMPONENT(Counter)
    int presses = 0;
    // -1 means Select has not run yet, so it can't be mistaken for the 2 that SelectMode_2 passes.
    int last = -1;
    void Press() { ++presses; }
    void Select(int n) { last = n; }
};

// Each test gets its own engine, profile and streams, but within a test the streams collect the
// text of every Run. A test that checks one run's message among several has to clear err first.
struct ScriptFixture : ::testing::Test {
    TestEngine t;
    // Null until a scene load runs Build, and owned by that scene. A later load points it at the
    // new scene's component, so read it only after a successful scene command.
    Counter* counter = nullptr;
    std::ostringstream out, err;

    void SetUp() override {
        // Only registers the builder: nothing exists until a script loads the scene. As the list's
        // one entry it answers to both "scene Menu" and "scene 0", while "scene 42" finds nothing.
        t.engine.scenes().SetBuildList({{"Menu", [this](SceneBuilder& b) { Build(b.scene()); }}});
    }
    void Build(Scene& s) {
        counter = &s.CreateObject("Counter").Add<Counter>();
        GameObject& panel = s.CreateObject("panel");
        panel.Add<Panel>();
        s.CreateObject("BuyCar", panel).Add<Button>().OnClick(CS_OP(*counter, Press));
        s.CreateObject("SelectMode_2", panel).Add<Button>().OnClick(CS_OP(*counter, Select), 2);
        GameObject& hidden = s.CreateObject("hidden");
        // A second BuyCar, without a handler, under an object that is switched off. A plain "click
        // BuyCar" has to reach the visible one, and the path hidden/BuyCar names this one.
        s.CreateObject("BuyCar", hidden).Add<Button>();
        hidden.SetActive(false);
        s.CreateObject("sound").Add<Toggle>().isOn = true;
        s.CreateObject("bar").Add<Slider>().value = 0.25f;
        // The run of three spaces shows that a quoted value in a script keeps its spacing.
        s.CreateObject("label").Add<Text>().text = "Drift Points:   12";
        // Positions are compared as text with two decimals: 1.234 reads as 1.23 and -5.5 as -5.50.
        s.CreateObject("car").transform.localPosition = {1.234f, 0, -5.5f};
    }
    // Every call makes a new driver on the same engine, so line numbers start again at 1 while the
    // loaded scene, the profile and the frame count carry over from one call to the next.
    int Run(const std::string& script) {
        ScriptDriver driver(t.engine, out, err);
        std::istringstream in(script);
        return driver.Run(in);
    }
};

TEST_F(ScriptFixture, DrivesTheSceneAndReadsItsState) {
    // The checks inside the script do most of the work: the first one that fails ends the run with
    // a code other than 0, and err then names the line. The checks after it cover what a script
    // can't see, such as the counter and the output.
    const int code = Run(R"(# comments and blank lines are skipped

scene Menu
click BuyCar
click SelectMode_2
click sound              # flips the toggle
expect toggle:sound false
expect slider:bar 0.25
expect text:label "Drift Points:   12"
expect active:hidden/BuyCar false
expect position:car "1.23 0.00 -5.50"
set TrackMode 2
set Control "steer"
expect key:TrackMode 2
expect key:Control steer
expect key:nothing <missing>
seconds 0.5
expect scene 0
expect timescale 1
print key:Control
)");
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(counter->last, 2);
    // Only "seconds 0.5" moves time here: 0.5 s at 60 frames a second is 30. Loading, clicking and
    // setting keys add no frames of their own.
    EXPECT_EQ(t.engine.time().frameCount(), 30u);
    // Expectations that hold print nothing, so the print command's line is the whole output.
    EXPECT_EQ(out.str(), "key:Control = steer\n");
}

TEST_F(ScriptFixture, UntilAdvancesFramesUntilTheValueHolds) {
    ASSERT_EQ(Run("scene 0\n"), 0);
    t.engine.scenes().active()->CreateObject("later");
    // No one writes this key, so the wait has to run out. That gives 1, the code of an expectation
    // not met, and not the 2 of a line that can't be carried out.
    EXPECT_EQ(Run("until key:never 1 0.1\n"), 1);
    EXPECT_NE(err.str().find("still <missing> after 0.1 s"), std::string::npos) << err.str();
    // 0.1 s at 60 frames a second is 6, and the scene load before it added none.
    EXPECT_EQ(t.engine.time().frameCount(), 6u) << "0.1 s of frames, then it gives up";
}

TEST_F(ScriptFixture, ErrorsStopWithTheirLineNumberAndCode) {
    // Code 1 means the line is valid but the game's state disagrees, as with a hidden button or a
    // different text. Code 2 means the line can't be carried out as written: bad syntax, a number
    // out of range, an unknown name. The frame limit is a day at 60 a second, 86400 * 60 =
    // 5184000. 4294967296 is 2^32, which cut to 32 bits would become 0, a scene that does exist.
    struct Case {
        const char* line;
        int code;
        // A fragment to look for in err, not the whole message.
        const char* message;
    } cases[] = {
        {"jump 3", 2, "unknown command 'jump'"},
        {"frames -1", 2, "frames needs a whole number"},
        {"frames 1.5", 2, "frames needs a whole number"},
        // Numbers past what their use holds: refused, never wrapped, cut or stored as text.
        {"frames 1e19", 2, "frames needs a whole number from 0 to 5184000 (a day)"},
        {"frames 9e18", 2, "frames needs a whole number from 0 to 5184000"},
        {"frames 5184001", 2, "frames needs a whole number from 0 to 5184000"},
        {"seconds 1e300", 2, "seconds needs a number from 0 to 86400 (a day)"},
        {"seconds 86400.5", 2, "seconds needs a number from 0 to 86400"},
        {"seconds inf", 2, "seconds needs a number from 0 to 86400"},
        {"until key:x 1 1e300", 2, "until needs a number of seconds from 0 to 86400"},
        {"scene 4294967296", 2, "no scene at build index 4294967296"},
        {"set K 2147483648", 2, "outside the 32-bit range"},
        {"set K -2147483649", 2, "outside the 32-bit range"},
        {"set K 99999999999999999999999", 2, "outside the 32-bit range"},
        {"touch 4294967296 began 1 1", 2, "usage: touch"},
        {"pointer down 1e300 0", 2, "usage: pointer"},
        {"frames", 2, "usage: frames <n>"},
        {"click nobody", 2, "no object 'nobody'"},
        {"click label", 2, "has no button or toggle"},
        {"click hidden/BuyCar", 1, "is hidden"},
        {"key Hyper", 2, "unknown key 'Hyper'"},
        {"pad Paddle1", 2, "unknown pad button 'Paddle1'"},
        {"drive 2 0 0", 2, "three values from -1 to 1"},
        {"autopilot maybe", 2, "usage: autopilot <on|off>"},
        {"set money \"unclosed", 2, "not closed"},
        {"expect text:label nope", 1, "expected text:label nope, got Drift Points:   12"},
        {"expect colour:label red", 2, "unknown value"},
        {"scene 42", 2, "no scene '42'"},
        {"touch 0 hovering 1 1", 2, "usage: touch"},
        // A key of the table holds one type (a text on an int key read as 0 ever after).
        {"set TotalMoney \"lots\"", 2, "'TotalMoney' holds a whole number, not 'lots'"},
        {"set Audio 1", 2, "'Audio' holds text"},
    };
    for (const auto& c : cases) {
        // Run appends to err, so without this an earlier case's message could satisfy a later
        // case.
        err.str("");
        const int code = Run(std::string("scene 0\nframes 1\n") + c.line + "\nframes 5\n");
        EXPECT_EQ(code, c.code) << c.line;
        EXPECT_NE(err.str().find("script line 3: "), std::string::npos) << c.line << " -> " << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.line << " -> " << err.str();
    }
    EXPECT_FALSE(t.profile.Contains("TotalMoney")) << "a refused set writes nothing";
}

// The profile refuses a write of the other type to a key of the table, from code too.
TEST(ProfileKinds, AWriteOfTheOtherTypeToATableKeyIsRefusedAndLogged) {
    TestEngine t;
    t.profile.WriteInt("TotalMoney", 123);
    t.profile.WriteString("TotalMoney", "lots");
    EXPECT_EQ(t.profile.ReadInt("TotalMoney"), 123);
    // Audio holds text, so the whole number set on it is enough to refuse the batch. Had the first
    // entry been applied on its own, the money would read 123 - 100 = 23.
    t.profile.Commit(ProfileBatch().AddInt("TotalMoney", -100).SetString("car1_buy", "yes").SetInt("Audio", 1));
    EXPECT_EQ(t.profile.ReadInt("TotalMoney"), 123) << "a batch with a wrong type is refused whole";
    t.profile.WriteString("MyOwnKey", "free");  // keys of a script's own take either type
    EXPECT_EQ(t.profile.ReadString("MyOwnKey"), "free");
    // One line for the refused text and one for the whole batch, however many of its entries are
    // wrong. The write to the script's own key logs nothing.
    ASSERT_EQ(t.log.lines().size(), 2u);
    EXPECT_NE(t.log.lines()[0].find("refused a text for \"TotalMoney\""), std::string::npos) << t.log.lines()[0];
}

TEST_F(ScriptFixture, KeysGoDownForOneFrameAndPointersActAsTouches) {
    ASSERT_EQ(Run("scene 0\n"), 0);
    // One driver is kept for the whole test, and RunLine carries out a single line without
    // advancing a frame. The test can so look at the input between the press and the frame that
    // ends it.
    ScriptDriver driver(t.engine, out, err);
    ASSERT_EQ(driver.RunLine("key Space", 1), 0);
    EXPECT_TRUE(t.engine.input().GetKeyDown(Key::Space));
    driver.Frame();
    EXPECT_FALSE(t.engine.input().GetKey(Key::Space));
    // The button's name is accepted in lower case.
    ASSERT_EQ(driver.RunLine("pad leftshoulder", 1), 0);
    EXPECT_TRUE(t.engine.input().GetPadButtonDown(PadButton::LeftShoulder));
    driver.Frame();
    EXPECT_FALSE(t.engine.input().pad().Held(PadButton::LeftShoulder));
    ASSERT_EQ(driver.RunLine("pointer down 100 200", 2), 0);
    // One pointer command shows up both as mouse button 0 and as a touch that has just begun, so
    // code reading either kind of input sees it.
    EXPECT_TRUE(t.engine.input().GetMouseButtonDown(0));
    ASSERT_EQ(t.engine.input().touchCount(), 1);
    EXPECT_EQ(t.engine.input().GetTouch(0).phase, TouchPhase::Began);
    ASSERT_EQ(driver.RunLine("drive 0.5 -1 1", 3), 0);
    EXPECT_TRUE(t.engine.input().drive.active);
    // The second of the three values is the steering. With no fourth word the device is the
    // keyboard, as the next check shows.
    EXPECT_EQ(t.engine.input().drive.steer, -1.0f);
    EXPECT_EQ(t.engine.input().drive.device, ControllerType::Keyboard);
    ASSERT_EQ(driver.RunLine("drive 0.5 -1 1 pad", 4), 0);
    EXPECT_EQ(t.engine.input().drive.device, ControllerType::Pad);
    ASSERT_EQ(driver.RunLine("drive 0 0 0 mobile", 5), 0);
    EXPECT_EQ(t.engine.input().drive.device, ControllerType::Mobile);
    EXPECT_EQ(driver.RunLine("drive 0 0 0 wheel", 6), 2);
    EXPECT_NE(err.str().find("keyboard, mobile or pad"), std::string::npos) << err.str();
}

// Runs the executable with `arguments`, `script` on its standard input; returns its exit code
// with standard output and error in `output`.
int RunBinary(const std::string& arguments, const std::string& script, std::string& output) {
    // The script goes through printf, which turns each backslash and n into a line break, so
    // callers write \\n in their C++ strings. It stands in single quotes as printf's format: it
    // must hold no single quote, and a percent sign would be read as a conversion. The game comes
    // last in the pipe, so the exit code is the game's and not printf's.
    return testing::RunCommand("printf '" + script + "' | " + testing::GameBinary() + " " + arguments + " 2>&1",
                               output);
}

// The process id keeps test processes running at the same time apart, and the name keeps the tests
// of one process apart. Leftovers are removed and the folder is not created here, so a profile
// opened in it starts empty.
std::filesystem::path RunnerFolder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// The executable itself: a fresh profile, the money seed, exit codes and the report line.
TEST(HeadlessRunner, RunsAScriptOnAFreshProfileAndReports) {
    const auto dir = RunnerFolder("cs_runner_");
    const std::string base = "--headless --profile " + (dir / "profile.db").string();
    auto run = [&](const std::string& script, const std::string& extra, std::string& output) {
        return RunBinary(base + " --script - " + extra, script, output);
    };
    std::string output;
    EXPECT_EQ(run("scene 0\\nframes 1\\nexpect key:TotalMoney 6000\\n", "--report", output), 0) << output;
    EXPECT_NE(output.find(R"("build_index":0,"frames":1,)"), std::string::npos) << output;
    // The same profile file is used again, and the amount in it is not 5: the executable passes on
    // the driver's code 1 for an unmet expectation, and below it 2 for an unknown command.
    EXPECT_EQ(run("scene 0\\nexpect key:TotalMoney 5\\n", "", output), 1) << output;
    EXPECT_EQ(run("scene 0\\nwarp\\n", "", output), 2) << output;
    std::filesystem::remove_all(dir);
}

// Option numbers past what their use holds exit 2 with the range, before anything runs.
TEST(HeadlessRunner, RefusesOptionNumbersItCannotHold) {
    const auto dir = RunnerFolder("cs_runner_numbers_");
    const std::string base = "--headless --profile " + (dir / "profile.db").string() + " ";
    // Several numbers are 2^32 plus a value that would be accepted: cut to 32 bits, 4294967297
    // would be scene 1, 4294967300 quality 4 and 4294967456 a width of 160. They have to be
    // refused before any such cut.
    const std::pair<const char*, const char*> cases[] = {
        {"--frames 9000000000000000000", "--frames needs a whole number of frames from 0 to 5184000 (a day)"},
        {"--frames 5184001", "--frames needs a whole number of frames from 0 to 5184000"},
        {"--frames 1e19", "--frames needs a whole number of frames from 0 to 5184000"},
        {"--seconds 1e300", "--seconds needs a number of seconds from 0 to 86400 (a day)"},
        {"--seconds 86400.5", "--seconds needs a number of seconds from 0 to 86400"},
        {"--scene 4294967297 --frames 1", "--scene: no scene at build index 4294967297 (the build list has 9)"},
        {"--quality 4294967300 --frames 1", "--quality needs a level number"},
        {"--quality 9 --frames 1", "--quality 9: the levels go from 0 to 5"},
        {"--size 4294967456x720 --frames 1", "--size needs WIDTHxHEIGHT, from 160x120 to 16384x16384"},
    };
    std::string output;
    for (const auto& [options, message] : cases) {
        EXPECT_EQ(RunBinary(base + options, "", output), 2) << options << " -> " << output;
        EXPECT_NE(output.find(message), std::string::npos) << options << " -> " << output;
    }
    // The same base options with numbers in range run normally, so the refusals above come from
    // the numbers. 0.05 s at 60 frames a second is 3 frames.
    EXPECT_EQ(RunBinary(base + "--scene 0 --seconds 0.05 --report", "", output), 0) << output;
    EXPECT_NE(output.find(R"("frames":3,)"), std::string::npos) << "0.05 s starts three frames: " << output;
    std::filesystem::remove_all(dir);
}

// A profile another running game holds: exit 3, with the reason said once.
TEST(HeadlessRunner, ReportsALockedProfileOnce) {
    const auto dir = RunnerFolder("cs_runner_locked_");
    const std::string path = (dir / "profile.db").string();
    StderrLog log(false);
    // Keeps the profile open in the test's process while the executable tries to open it from
    // another, so it must not be closed before RunBinary returns.
    ProfileStore holder(log);
    ASSERT_EQ(holder.Open(path), ProfileStore::OpenResult::Ok);
    std::string output;
    EXPECT_EQ(RunBinary("--headless --profile " + path + " --frames 1", "", output), 3) << output;
    // Counts how often the path appears in the combined output: a second mention would mean the
    // failure was reported twice.
    size_t mentions = 0;
    for (size_t at = output.find(path); at != std::string::npos; at = output.find(path, at + 1)) ++mentions;
    EXPECT_EQ(mentions, 1u) << output;
    EXPECT_NE(output.find("in use by another running game"), std::string::npos) << output;
    holder.Close();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cs

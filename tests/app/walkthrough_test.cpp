// Walkthroughs played on a fixture scene: every kind of step, and what a failing one reports.
#include <gtest/gtest.h>

#include <fstream>

#include "app/game_app.h"
#include "app/options.h"
#include "app/walkthrough/walkthrough_script.h"
#include "sdl_test_support.h"

namespace {

// Runs whole walkthrough scripts through the app's own entry point and judges them by exit code
// and error output. Play writes the script and a small data file into the test's folder, parses a
// headless command line and hands the result to RunGame. The tests then compare what it returns: 0
// when each step passes, 1 for a failed step, a syntax error or a folder given as script. The
// tables pair a script with a piece of the message it must cause.
class Walkthrough : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so tests do not share this folder.
    // Calls of Play within one test do share it and overwrite script.walk and note.txt.
    std::filesystem::path dir = sdltest::TempDir("walkthrough");

    // Plays the script on the button fixture; answers the exit code and what went to stderr.
    std::pair<int, std::string> Play(const std::string& script, std::string file = {}) {
        // When a path is given it is used as it stands and the script text is ignored.
        if (file.empty()) {
            file = (dir / "script.walk").string();
            // The stream is a temporary, closed at the end of the statement, so the script is
            // complete on disk before the game reads it.
            std::ofstream(file) << script;
        }
        std::filesystem::create_directories(dir / "data");
        // The file begins with a byte-order mark, yet a script expects exactly "hello there": the
        // mark must not count as part of the text.
        std::ofstream(dir / "data" / "note.txt", std::ios::binary) << "\xEF\xBB\xBFhello there";
        auto options = *app::ParseOptions({"--headless", "--assets", LR_WALKTHROUGH_FIXTURES, "--scene", "ButtonFixture",
                                           "--data-dir", (dir / "data").string(), "--walkthrough", file});
        ::testing::internal::CaptureStderr();
        // Reading the captured text also ends the capture, so the run must be over first.
        int code = app::RunGame(options);
        return {code, ::testing::internal::GetCapturedStderr()};
    }
};

// The Clicks variable shows what counts as a click. It is 1 after the first click, stays 1 when
// the press on the button is dragged away and released at 10,10, becomes 2 through the click at
// 540,1160, and stays 2 after the click at -100,-100. The log is checked for "Missing" before and
// after WarnButton is clicked, so the message must come from that click.
TEST_F(Walkthrough, EveryStepKindPasses) {
    // A script saved with a byte-order mark reads as without.
    auto [code, err] = Play("\xEF\xBB\xBF" R"(# actions at objects and at points, waits and the back key
expect scene ButtonFixture
expect absent Canvas/Nowhere
expect variable Story Opened false
expect hidden Canvas/Cover
expect inactive Canvas/Cover/Hint
click Canvas/OpenButton
expect variable Story Opened true
expect variable Story Clicks 1
press Canvas/OpenButton
drag @10,10
release @10,10
expect variable Story Clicks 1
click @540,1160
expect variable Story Clicks 2
click @-100,-100
expect variable Story Clicks 2
wait 0.5 seconds
wait 3 frames
back
expect active Canvas/OpenButton
expect visible Canvas/OpenButton
expect text Canvas/OpenButton/Label "Open"
expect file note.txt "hello there"
expect file note.txt contains "there"
expect no log "Missing"
click Canvas/WarnButton
expect log "Missing"
)");
    EXPECT_EQ(code, 0) << err;
}

TEST_F(Walkthrough, AFailingExpectationNamesTheLineAndWhatWasFound) {
    struct Row {
        const char* script;
        const char* message;
    } rows[] = {
        {"click Canvas/OpenButton\nexpect variable Story Opened false\n", "script.walk:2: expect variable Story Opened false\n  failed: Opened is true"},
        {"expect scene Start\n", "failed: the running scene is ButtonFixture"},
        {"expect text Canvas/OpenButton/Label \"Shut\"\n", "failed: the text is \"Open\""},
        {"click Canvas/Nowhere\n", "failed: there is no object Canvas/Nowhere"},
        {"expect visible Canvas/Cover\n", "failed: Canvas/Cover is hidden"},
        {"expect hidden Canvas/Covr\n", "failed: there is no object Canvas/Covr"},
        {"expect absent Canvas/Cover\n", "failed: Canvas/Cover exists"},
        {"expect file note.txt \"bye\"\n", "failed: the file holds hello there"},
        {"expect log \"never said\"\n", "failed: no such message was logged"},
        {"click Canvas/WarnButton\nexpect no log \"Missing\"\n", "failed: such a message was logged"},
    };
    for (auto& row : rows) {
        auto [code, err] = Play(row.script);
        EXPECT_EQ(code, 1) << row.script;
        EXPECT_NE(err.find(row.message), std::string::npos) << row.script << err;
    }
}

TEST_F(Walkthrough, ASyntaxErrorStopsBeforeTheGameStarts) {
    struct Row {
        const char* script;
        const char* message;
    } rows[] = {
        {"fly Canvas\n", "script.walk:1: unknown step \"fly\""},
        {"# fine\nwait 2 hours\n", "script.walk:2: wait takes seconds or frames"},
        {"expect text Canvas \"open\n", "script.walk:1: a quoted text is not closed"},
        {"click @1\n", "a point is @x,y"},
        {"click @x,2\n", "\"x\" is not a number"},
        {"wait nan seconds\n", "\"nan\" is not a number"},
        {"wait -1 seconds\n", "\"-1\" is below 0"},
        {"wait 99999999999999999999 frames\n", "a wait is at most 216000 frames"},
        {"wait 1e9 seconds\n", "a wait is at most 3600 seconds"},
        {"wait 2.5 frames\n", "\"2.5\" is not a whole number of frames"},
        {"expect file ../../../etc/passwd contains \"root\"\n", "\"../../../etc/passwd\" is not a file inside the data folder"},
        {"expect file /etc/passwd \"x\"\n", "\"/etc/passwd\" is not a file inside the data folder"},
        {"expect file logs/../../x \"x\"\n", "is not a file inside the data folder"},
    };
    for (auto& row : rows) {
        auto [code, err] = Play(row.script);
        // A failed expectation gives the same code, so only the message tells the two apart.
        EXPECT_EQ(code, 1) << row.script;
        EXPECT_NE(err.find(row.message), std::string::npos) << err;
    }
}

TEST_F(Walkthrough, AFolderIsNoWalkthrough) {
    // The folder itself is passed as the script file, so Play writes no script here.
    auto [code, err] = Play("", dir.string());
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("is a folder"), std::string::npos) << err;
}

}  // namespace

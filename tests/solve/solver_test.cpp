// The room solver on small fixture rooms (tests/solve/fixtures): a room solved in three actions,
// one with a dead end (the key used up in the drawer), one whose losing path goes on past its
// first stuck state (a lid to crack once the key is jammed), one that cannot be finished, a slider
// lock, a budget too small; the reports as recorded (tests/solve/expected) whether each state is
// written back in place, each try starts from a forked snapshot or from a fresh game, with any
// number of jobs; the written solution
// replayed by the game's --walkthrough; no copy of the game left waiting once a search ends; the
// room notes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/game_app.h"
#include "app/options.h"
#include "room_moves.h"
#include "room_notes.h"
#include "room_search.h"
#include "solve_report.h"
#include "solver.h"
#include "watched_memory.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = LR_SOLVE_FIXTURES;

struct SolveRun {
    int code;
    std::string out, err;
};

SolveRun Solve(std::vector<std::string> args) {
    args.insert(args.begin(), {"--assets", kFixtures});
    std::ostringstream out, err;
    int code = solve::RunSolver(args, out, err);
    return {code, out.str(), err.str()};
}

class Solver : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("lr-solve-test-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Solver, EachFixtureRoomGetsItsVerdictAndExitCode) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::vector<std::string> said;
        std::string notSaid;
    };
    const Case cases[] = {
        {{"SolveThree"},
         0,
         {"SolveThree: solvable in 3 actions", "no dead end",
          "solution: click the key, then use the key brass on the door, then click the door tri"},
         "dead end:"},
        {{"SolveDeadEnd"},
         1,
         {"SolveDeadEnd: solvable in 3 actions", "1 DEAD END",
          "dead end: click the key, then use the key brass on the drawer\n"},
         ""},
        // Only the first stuck state of a losing path is a dead end, not the ones after it.
        {{"SolveDeepDeadEnd"},
         1,
         {"1 DEAD END (2 stuck states in all)", "dead end: click the key, then use the key brass on the drawer\n"},
         "then click the lid"},
        {{"SolveStuck"}, 1, {"SolveStuck: NOT SOLVABLE"}, "solvable in"},
        // A slider takes a press at each of its values.
        {{"SolveSlider"}, 0, {"solution: set the slider in the panel to 2, then click the door tri"}, ""},
        {{"--budget", "2", "SolveThree"},
         2,
         {"SolveThree: not decided: the budget of 2 states is exceeded"},
         "solvable"},
        // Every level of the list, the faults listed room by room.
        {{}, 1, {"SolveThree: solvable", "SolveDeadEnd: solvable", "1 DEAD END", "SolveStuck: NOT SOLVABLE"}, ""},
    };
    for (const Case& c : cases) {
        SolveRun run = Solve(c.args);
        std::string what = ::testing::PrintToString(c.args) + "\n" + run.out + run.err;
        EXPECT_EQ(run.code, c.code) << what;
        for (const auto& text : c.said) EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << what;
        if (!c.notSaid.empty()) {
            EXPECT_EQ(run.out.find(c.notSaid), std::string::npos) << what;
        }
    }
}

// The report without its counts of states and its solution (tests/solve/expected/README.md).
std::string Recorded(const std::string& report) {
    std::string out = std::regex_replace(report, std::regex(", [0-9]+ states? explored"), "");
    out = std::regex_replace(out, std::regex(" \\([0-9]+ stuck states? in all\\)"), "");
    return std::regex_replace(out, std::regex("  (solution|walkthrough): [^\n]*\n"), "");
}

// Whether this system lets a process watch its memory (the search in place needs it), asked in a
// child so that the test process is never watched.
bool WatchableHere() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        solve::WatchedMemory memory;
        std::string whyNot;
        ::_exit(memory.Start(nullptr, 0, whyNot) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(Solver, EverySearchWaySaysWhatIsRecordedForTheFixtureRooms) {
    std::ifstream in(fs::path(LR_SOLVE_EXPECTED) / "fixtures.txt");
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty());
    std::vector<std::string> roots{kFixtures};
    std::vector<solve::Room> rooms;
    solve::SessionSetup setup{roots, (dir / "data").string(), solve::UnlockedLevelList(roots, rooms)};
    using Tries = solve::SearchWay::Tries;
    const std::pair<solve::SearchWay, const char*> ways[] = {
        {{Tries::FreshGames, 1}, "fresh games"},     {{Tries::ForkedCopies, 1}, "forked copies"},
        {{Tries::ForkedCopies, 3}, "forked copies, 3 jobs"}, {{Tries::InPlace, 1}, "in place"},
        {{Tries::InPlace, 3}, "in place, 3 jobs"}};
    std::string first;  // every way finds the same states and solutions, word for word
    for (const auto& [way, name] : ways) {
        std::string said;
        for (const solve::Room& room : rooms) {
            solve::RoomResult r = solve::SearchRoom(setup, room, solve::LoadRoomNotes(roots, room.scene), 100, way);
            // Where memory can be watched, the search in place is not left for forked copies.
            if (way.tries == Tries::InPlace && WatchableHere()) {
                EXPECT_EQ(r.notInPlace, "") << room.scene;
            }
            said += solve::Report(r, 100);
        }
        EXPECT_EQ(Recorded(said), expected) << name;
        if (first.empty()) first = said;
        EXPECT_EQ(said, first) << name;
    }
    // And the command line, its rooms searched at once.
    EXPECT_EQ(Recorded(Solve({"--jobs", "3"}).out), expected);
}

// The workers, and the copies of the game kept waiting in their states, are all let go when a
// search ends, also when it stops at its budget with states still to expand: none is left behind.
TEST_F(Solver, NoCopyOfTheGameOutlivesASearch) {
    std::vector<std::string> roots{kFixtures};
    std::vector<solve::Room> rooms;
    solve::SessionSetup setup{roots, (dir / "data").string(), solve::UnlockedLevelList(roots, rooms)};
    using Tries = solve::SearchWay::Tries;
    for (Tries tries : {Tries::InPlace, Tries::ForkedCopies})
        for (size_t budget : {2, 4, 100})
            for (int jobs : {1, 3}) {
                const solve::Room& room = rooms.at(1);  // the room with a dead end, a dozen states
                solve::SearchRoom(setup, room, solve::LoadRoomNotes(roots, room.scene), budget,
                                  solve::SearchWay{tries, jobs});
                int status = 0;
                const pid_t child = ::waitpid(-1, &status, WNOHANG);
                const int error = errno;
                const std::string what = std::string(tries == Tries::InPlace ? "in place" : "forked") + ", budget " +
                                         std::to_string(budget) + ", jobs " + std::to_string(jobs);
                EXPECT_EQ(child, -1) << what;
                EXPECT_EQ(error, ECHILD) << what;
            }
}

TEST_F(Solver, BadUsageExitsTwoWithTheReason) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"NoSuchRoom"}, "\"NoSuchRoom\" is no level of the level list"},
        {{"--budget", "many"}, "--budget needs a number of states above 0"},
        {{"--budget", "0"}, "--budget needs a number of states above 0"},
        {{"--budget"}, "--budget needs a value"},
        {{"--fast"}, "unknown option \"--fast\""},
        {{"--jobs", "0"}, "--jobs needs a number above 0"},
        {{"--jobs", "2x"}, "--jobs needs a number above 0"},
    };
    for (const auto& [args, reason] : cases) {
        SolveRun run = Solve(args);
        EXPECT_EQ(run.code, 2) << reason;
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    }
}

TEST_F(Solver, TheWrittenSolutionReplaysThroughTheWalkthroughRunner) {
    SolveRun run = Solve({"--write-walkthrough", dir.string(), "SolveThree"});
    ASSERT_EQ(run.code, 0) << run.out;
    ASSERT_TRUE(fs::exists(dir / "SolveThree.walk"));
    fs::create_directories(dir / "data");
    fs::copy_file(dir / "Level.json", dir / "data" / "Level.json");
    auto options = *app::ParseOptions({"--headless", "--assets", kFixtures, "--data-dir", (dir / "data").string(),
                                       "--walkthrough", (dir / "SolveThree.walk").string()});
    EXPECT_EQ(app::RunGame(options), 0);
    std::ifstream in(dir / "SolveThree.walk");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("expect scene SolveDeadEnd"), std::string::npos) << text;
}

TEST_F(Solver, ADeclaredLockIsSearchedByItsSolutionOnly) {
    // A lock's pieces are no moves of their own; its solution is one move, with an item of the
    // bar where it says "use".
    const std::pair<std::string, std::string> cases[] = {
        {"# the key as a lock\nlock Canvas/Key\nclick Canvas/Key\n",
         "solve the key by its solution, then use the key brass on the door, then click the door tri"},
        {"lock Canvas/Door\nuse key_brass on Canvas/Door\n",
         "click the key, then solve the door by its solution, then click the door tri"},
    };
    for (const auto& [text, solution] : cases) {
        fs::create_directories(dir / "LevelNotes");
        std::ofstream(dir / "LevelNotes" / "SolveThree.txt") << text;
        std::vector<std::string> roots{dir.string(), kFixtures};
        std::vector<solve::Room> rooms;
        solve::SessionSetup setup{roots, (dir / "data").string(), solve::UnlockedLevelList(roots, rooms)};
        solve::RoomResult result =
            solve::SearchRoom(setup, rooms.at(0), solve::LoadRoomNotes(roots, "SolveThree"), 100);
        ASSERT_EQ(result.outcome, solve::RoomResult::Outcome::Solved) << solve::Report(result, 100);
        EXPECT_EQ(solve::DescribePath(result.solution), solution);
    }
}

TEST(RoomNotes, ParsesLocksAndTheirSolutionsAndNamesTheLineOfAFault) {
    solve::RoomNotes notes = solve::ParseRoomNotes(
        "# two locks\nlock Canvas/A\nclick Canvas/A/One\n\nclick Canvas/A/Two\nlock Canvas/B\nuse ball_red on "
        "Canvas/B/X\n",
        "n.txt");
    ASSERT_EQ(notes.locks.size(), 2u);
    EXPECT_EQ(notes.locks[0].solution.size(), 2u);
    EXPECT_EQ(notes.locks[0].solution[1].line, 5);
    EXPECT_EQ(notes.locks[0].items, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(notes.locks[1].solution.at(0).target.path, "Canvas/B/X");
    EXPECT_EQ(notes.locks[1].items, (std::vector<std::string>{"ball_red"}));
    for (auto [path, piece] :
         {std::pair{"Canvas/A", true}, {"Canvas/A/One", true}, {"Canvas/AB", false}, {"Canvas", false}})
        EXPECT_EQ(notes.IsLockPiece(path), piece) << path;

    const std::pair<std::string, std::string> faults[] = {
        {"click Canvas/A\n", "n.txt:1: a solution comes after \"lock PATH\""},
        {"lock Canvas/A\nclick\n", "n.txt:2:"},
        {"lock Canvas/A\n# nothing\n", "the lock Canvas/A has no solution"},
        {"lock Canvas/A\nuse ball_red at Canvas/A\n", "n.txt:2: expected \"use ITEM on PATH\""},
    };
    for (const auto& [text, message] : faults) {
        try {
            solve::ParseRoomNotes(text, "n.txt");
            ADD_FAILURE() << text;
        } catch (const app::WalkthroughSyntaxError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(MoveWords, NamesReadAsWords) {
    for (auto [name, words] : {std::pair{"LockCloseUp", "lock close up"},
                               {"key_brass", "key brass"},
                               {"Up3", "up 3"},
                               {"DoorTri", "door tri"},
                               {"KeyEnter", "key enter"},
                               {"magnifier", "magnifier"}})
        EXPECT_EQ(solve::SplitWords(name), words);
}

}  // namespace

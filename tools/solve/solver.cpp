/*
 * Runs the command line: reads the options, picks the rooms, searches each in a forked process and
 * turns the answers into output and an exit code. RunSolver hands each room to SearchOne inside a
 * ForkedTask, and the RoomAnswer comes back as bytes through Pack and Unpack, because what a
 * forked copy changes in its memory does not reach the parent. Answers are taken from the front of
 * a queue, which keeps the output in the order of the rooms. The parent writes the walkthrough
 * files, and the scratch folder above the rooms' data folders lasts until RunSolver returns.
 */
#include "solver.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <optional>
#include <thread>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/walkthrough/walkthrough_script.h"
#include "engine/log.h"
#include "forked_task.h"
#include "room_notes.h"
#include "room_search.h"
#include "solve_report.h"

namespace solve {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: lockedrooms-solve [--assets DIR]... [--budget STATES] [--jobs N] [--write-walkthrough DIR] [LEVEL "
    "...]\n";

struct Options {
    std::vector<std::string> assetRoots;
    size_t budget = kDefaultBudget;
    int jobs = 0;  // the cores this process may use
    std::string walkthroughDir;
    std::vector<std::string> levels;
};

// Throws std::invalid_argument with the message for the user.
Options Parse(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read it
        // again: for "--jobs 4" at i = 0 it returns args[1] and the loop goes on at 2. An option
        // that comes last throws.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--assets") {
            o.assetRoots.push_back(value());
        } else if (a == "--budget") {
            const std::string& v = value();
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.budget);
            // The whole text must be the number: "20x" parses as 20 but leaves p at the x. A minus
            // sign is no part of an unsigned number and a value too big for size_t sets ec, so
            // both are refused here too.
            if (ec != std::errc() || p != v.data() + v.size() || o.budget == 0)
                throw std::invalid_argument("--budget needs a number of states above 0, not \"" + v + "\"");
        } else if (a == "--jobs") {
            const std::string& v = value();
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.jobs);
            // jobs is signed, so "-3" parses well and is stopped by the last test.
            if (ec != std::errc() || p != v.data() + v.size() || o.jobs <= 0)
                throw std::invalid_argument("--jobs needs a number above 0, not \"" + v + "\"");
        } else if (a == "--write-walkthrough") {
            o.walkthroughDir = value();
        } else if (!a.empty() && a[0] == '-') {
            throw std::invalid_argument("unknown option \"" + a + "\"");
        } else {
            o.levels.push_back(a);
        }
    }
    return o;
}

// A data folder of this process's own, removed when the run ends. Every session rewrites it and
// the game saves into it with fsync, so it goes into memory where the system has /dev/shm.
fs::path ScratchFolderPath() {
    const std::string name = "lockedrooms-solve-" + std::to_string(::getpid());
    std::error_code ec;
    // create_directories returns true only when it made the folder, so one already there under
    // this name is not taken over. The fallback below is only a path; nothing creates it here.
    if (fs::create_directories(fs::path("/dev/shm") / name, ec) && !ec) return fs::path("/dev/shm") / name;
    return fs::temp_directory_path() / name;
}

struct ScratchFolder {
    fs::path path = ScratchFolderPath();
    ~ScratchFolder() {
        // The overload with an error code is used because a destructor must not throw; a folder
        // that cannot be removed is left behind.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

int UsableCores() {
    cpu_set_t set;
    // Counts the processors this process is allowed to run on, which can be fewer than the machine
    // has. The fallback may report 0 when the number is unknown, hence the floor of 1.
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

// What the search of one room says: its report and, when solved, its walkthrough.
struct RoomAnswer {
    std::string report, walkthrough;
    std::string notInPlace;  // why the tries were made in forked copies
    bool fault = false, undecided = false;
};

// Runs in the forked copy. Bad notes and exceptions from the search become a report for this room,
// so the parent gets an answer it can print like the others.
RoomAnswer SearchOne(const SessionSetup& setup, const Options& options, const Room& room, int jobs) {
    RoomAnswer answer;
    RoomNotes notes;
    try {
        notes = LoadRoomNotes(options.assetRoots, room.scene);
    } catch (const app::WalkthroughSyntaxError& e) {
        answer.report = room.scene + ": not searched: " + e.what() + "\n";
        answer.fault = true;
        return answer;
    }
    RoomResult result;
    try {
        result = SearchRoom(setup, room, notes, options.budget, SearchWay{SearchWay::Tries::InPlace, jobs});
    } catch (const std::exception& e) {  // the data folder cannot be written, for one
        result.room = room;
        result.failure = e.what();
    }
    answer.report = Report(result, options.budget);
    answer.notInPlace = result.notInPlace;
    // An exceeded budget proves nothing against the room, so it is sorted out before Clean() is
    // asked and does not count as a fault.
    if (result.outcome == RoomResult::Outcome::BudgetExceeded)
        answer.undecided = true;
    else if (!result.Clean())
        answer.fault = true;
    if (result.outcome == RoomResult::Outcome::Solved) answer.walkthrough = SolutionWalkthrough(result);
    return answer;
}

// Unpack must read the fields in exactly this order, as it asks for them by kind and not by name.
// A new field of RoomAnswer has to be added to both, or it is lost on the way to the parent.
std::string Pack(const RoomAnswer& a) {
    Packer p;
    p.Str(a.report);
    p.Str(a.walkthrough);
    p.Str(a.notInPlace);
    p.Int(a.fault);
    p.Int(a.undecided);
    return p.bytes();
}

RoomAnswer Unpack(std::string bytes) {
    Unpacker u(std::move(bytes));
    RoomAnswer a;
    a.report = u.Str();
    a.walkthrough = u.Str();
    a.notInPlace = u.Str();
    a.fault = u.Int() != 0;
    a.undecided = u.Int() != 0;
    return a;
}

bool WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream outFile(file, std::ios::binary);
    outFile << bytes;
    // Flushing here brings out a failed write, such as on a full disk, while it can still be
    // returned; the stream's destructor would swallow it. A file that did not open gives false as
    // well.
    return static_cast<bool>(outFile.flush());
}

}  // namespace

int RunSolver(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::vector<Room> rooms;
    ScratchFolder scratch;
    SessionSetup setup;
    try {
        options = Parse(args);
        setup.assetRoots = options.assetRoots;
        setup.dataDir = scratch.path.string();
        // Also fills `rooms`, from which the levels are chosen below.
        setup.unlockedLevelList = UnlockedLevelList(options.assetRoots, rooms);
    } catch (const std::exception& e) {
        err << "lockedrooms-solve: " << e.what() << "\n" << kUsage;
        return 2;
    }
    std::vector<Room> chosen;
    for (const std::string& level : options.levels) {
        auto it = std::find_if(rooms.begin(), rooms.end(), [&](const Room& r) { return r.scene == level; });
        if (it == rooms.end()) {
            err << "lockedrooms-solve: \"" << level << "\" is no level of the level list\n";
            return 2;
        }
        chosen.push_back(*it);
    }
    if (options.levels.empty()) chosen = rooms;
    if (!options.walkthroughDir.empty()) {
        fs::create_directories(options.walkthroughDir);
        // The level list with every level unlocked goes beside the walkthroughs, which need it to
        // be replayed.
        if (!WriteFile(fs::path(options.walkthroughDir) / "Level.json", setup.unlockedLevelList)) {
            err << "lockedrooms-solve: cannot write into " << options.walkthroughDir << "\n";
            return 2;
        }
    }

    // Turned off before the first room is forked, so that the copies start with it off as well.
    engine::Debug::SetPrintToConsole(false);
    const int jobs = options.jobs > 0 ? options.jobs : UsableCores();
    // The jobs shared between the rooms searched at once (a room alone has them all), two workers
    // a room at least: while the search takes in one worker's answer the other goes on.
    const int roomsAtOnce = static_cast<int>(std::min<size_t>(static_cast<size_t>(jobs), chosen.size()));
    // With 16 jobs and 3 rooms each room gets 16 / 3 = 5 workers; with 8 jobs and 20 rooms, 8 run
    // at once and 8 / 8 = 1 is raised to 2. A single job caps it at 1. The inner max avoids
    // dividing by zero when there are no rooms.
    const int workersPerRoom = std::min(jobs, std::max(2, jobs / std::max(roomsAtOnce, 1)));
    bool fault = false, undecided = false;
    // Each room in a forked copy of this process with a data folder of its own, `jobs` at a time,
    // the reports written in the order of the rooms.
    std::deque<std::pair<Room, std::optional<ForkedTask>>> running;
    size_t next = 0;
    while (next < chosen.size() || !running.empty()) {
        // Rooms that are done but wait behind a slower one at the front still take up a place
        // here.
        while (next < chosen.size() && running.size() < static_cast<size_t>(jobs)) {
            const Room& room = chosen[next++];
            SessionSetup own = setup;
            own.dataDir = (scratch.path / room.scene).string();
            running.emplace_back(room, std::nullopt);
            // The task is built in its place in the deque, and adding or removing at the ends does
            // not move the other elements. The lambda holds its own copies of the setup and the
            // room.
            running.back().second.emplace(
                [own, &options, room, workersPerRoom] { return Pack(SearchOne(own, options, room, workersPerRoom)); });
        }
        // A copy, because the name is still needed after pop_front has destroyed the entry.
        Room room = running.front().first;
        RoomAnswer answer;
        try {
            // Finish is called on the oldest task only. If it or Unpack throws, this room alone is
            // reported as not searched and the run goes on.
            answer = Unpack(running.front().second->Finish());
        } catch (const std::exception& e) {
            answer.report = room.scene + ": not searched: " + e.what() + "\n";
            answer.fault = true;
        }
        running.pop_front();
        out << answer.report << std::flush;
        if (!answer.notInPlace.empty())
            err << "lockedrooms-solve: " << room.scene << ": each try was made in a forked copy of the game: "
                << answer.notInPlace << "\n";
        fault = fault || answer.fault;
        undecided = undecided || answer.undecided;
        if (!answer.walkthrough.empty() && !options.walkthroughDir.empty()) {
            fs::path file = fs::path(options.walkthroughDir) / (room.scene + ".walk");
            if (!WriteFile(file, answer.walkthrough)) {
                err << "lockedrooms-solve: cannot write " << file.string() << "\n";
                fault = true;
            } else {
                out << "  walkthrough: " << file.string() << "\n";
            }
        }
    }
    engine::Debug::SetPrintToConsole(true);
    // A fault outweighs an undecided room: one of each gives 1.
    return fault ? 1 : undecided ? 2 : 0;
}

}  // namespace solve

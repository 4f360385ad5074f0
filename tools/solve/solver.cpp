#include "solver.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/walkthrough/walkthrough_script.h"
#include "engine/log.h"
#include "room_notes.h"
#include "room_search.h"
#include "solve_report.h"

namespace solve {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: lockedrooms-solve [--assets DIR]... [--budget STATES] [--write-walkthrough DIR] [LEVEL ...]\n";

struct Options {
    std::vector<std::string> assetRoots;
    size_t budget = kDefaultBudget;
    std::string walkthroughDir;
    std::vector<std::string> levels;
};

// Throws std::invalid_argument with the message for the user.
Options Parse(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--assets") {
            o.assetRoots.push_back(value());
        } else if (a == "--budget") {
            const std::string& v = value();
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.budget);
            if (ec != std::errc() || p != v.data() + v.size() || o.budget == 0)
                throw std::invalid_argument("--budget needs a number of states above 0, not \"" + v + "\"");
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
    if (fs::create_directories(fs::path("/dev/shm") / name, ec) && !ec) return fs::path("/dev/shm") / name;
    return fs::temp_directory_path() / name;
}

struct ScratchFolder {
    fs::path path = ScratchFolderPath();
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

bool WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream outFile(file, std::ios::binary);
    outFile << bytes;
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
        if (!WriteFile(fs::path(options.walkthroughDir) / "Level.json", setup.unlockedLevelList)) {
            err << "lockedrooms-solve: cannot write into " << options.walkthroughDir << "\n";
            return 2;
        }
    }

    engine::Debug::SetPrintToConsole(false);
    bool fault = false, undecided = false;
    for (const Room& room : chosen) {
        RoomNotes notes;
        try {
            notes = LoadRoomNotes(options.assetRoots, room.scene);
        } catch (const app::WalkthroughSyntaxError& e) {
            out << room.scene << ": not searched: " << e.what() << "\n";
            fault = true;
            continue;
        }
        RoomResult result;
        try {
            result = SearchRoom(setup, room, notes, options.budget);
        } catch (const std::exception& e) {  // the data folder cannot be written, for one
            result.room = room;
            result.failure = e.what();
        }
        out << Report(result, options.budget);
        if (result.outcome == RoomResult::Outcome::BudgetExceeded)
            undecided = true;
        else if (!result.Clean())
            fault = true;
        if (result.outcome == RoomResult::Outcome::Solved && !options.walkthroughDir.empty()) {
            fs::path file = fs::path(options.walkthroughDir) / (room.scene + ".walk");
            if (!WriteFile(file, SolutionWalkthrough(result))) {
                err << "lockedrooms-solve: cannot write " << file.string() << "\n";
                fault = true;
            } else {
                out << "  walkthrough: " << file.string() << "\n";
            }
        }
    }
    engine::Debug::SetPrintToConsole(true);
    return fault ? 1 : undecided ? 2 : 0;
}

}  // namespace solve

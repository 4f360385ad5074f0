/*
 * Turns a room's notes into locks, each with its path, its parsed solution and the item to pick
 * before each step. Lines are gathered as text until the next lock or the end, then parsed as one
 * walkthrough script. Item uses wait aside under their line numbers and are joined to the parsed
 * steps afterwards. FindMoves counts on the outcome: no solution is empty, and items and solution
 * are equally long.
 */
#include "room_notes.h"

#include <cstdint>
#include <sstream>

#include "app/resource_roots.h"
#include "engine/resource_file.h"
#include "engine/resources.h"

namespace solve {

// The added slash keeps Canvas/Lock2 from counting as a piece of Canvas/Lock.
bool RoomNotes::IsLockPiece(const std::string& path) const {
    for (const auto& lock : locks)
        if (path == lock.path || path.rfind(lock.path + "/", 0) == 0) return true;
    return false;
}

RoomNotes ParseRoomNotes(const std::string& text, const std::string& file) {
    RoomNotes notes;
    std::istringstream in(text);
    std::string line, steps;
    std::vector<std::pair<int, std::string>> uses;  // line number, item name
    int number = 0, firstStepLine = 0;
    auto finish = [&] {
        if (notes.locks.empty()) return;
        // Blank lines keep the step numbers of the file in the parsed steps.
        auto parsed = app::ParseWalkthrough(std::string(static_cast<size_t>(firstStepLine), '\n') + steps, file);
        if (parsed.empty())
            throw app::WalkthroughSyntaxError(file + ": the lock " + notes.locks.back().path + " has no solution");
        LockNote& lock = notes.locks.back();
        lock.items.assign(parsed.size(), "");
        for (auto [at, item] : uses)
            for (size_t i = 0; i < parsed.size(); ++i)
                if (parsed[i].line == at) lock.items[i] = item;
        lock.solution = std::move(parsed);
        steps.clear();
        uses.clear();
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.rfind("lock ", 0) == 0) {
            finish();
            std::string path = line.substr(5);
            while (!path.empty() && (path.back() == ' ' || path.back() == '\r')) path.pop_back();
            notes.locks.push_back({path, {}, {}});
            firstStepLine = number;
        } else if (notes.locks.empty()) {
            if (!line.empty() && line[0] != '#' && line.find_first_not_of(" \t\r") != std::string::npos)
                throw app::WalkthroughSyntaxError(file + ":" + std::to_string(number) +
                                                  ": a solution comes after \"lock PATH\"");
        } else if (line.rfind("use ", 0) == 0) {
            // "use ITEM on PATH" becomes the click on PATH, marked with the item to pick first.
            auto on = line.find(" on ");
            if (on == std::string::npos || on <= 4)
                throw app::WalkthroughSyntaxError(file + ":" + std::to_string(number) +
                                                  ": expected \"use ITEM on PATH\"");
            // In "use brass key on Door" the match is at 13, so the name is the 9 characters from
            // 4 on, and the click goes to Door.
            uses.push_back({number, line.substr(4, on - 4)});
            steps += "click " + line.substr(on + 4) + "\n";
        } else {
            steps += line + "\n";
        }
    }
    finish();
    return notes;
}

RoomNotes LoadRoomNotes(const std::vector<std::string>& assetRoots, const std::string& scene) {
    engine::Resources resources;
    app::AddResourceRoots(resources, assetRoots);
    auto file = resources.FindFile("LevelNotes/" + scene, {".txt"});
    // A room without notes is no error: it just has no declared locks.
    if (!file) return {};
    const std::vector<uint8_t> bytes = engine::ReadResourceFile(*file);
    return ParseRoomNotes(std::string(bytes.begin(), bytes.end()), *file);
}

}  // namespace solve

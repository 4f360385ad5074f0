// A room's notes for the solver, "LevelNotes/<Scene>.txt" in a resource folder. A lock whose
// pieces have too many arrangements to search is declared there, and is then searched by its
// own solution only:
//
//     # The nine tiles turn four ways each: search the picture by its solution.
//     lock Canvas/JigsawCloseUp/Picture
//     click Canvas/JigsawCloseUp/Picture/Tile[0]
//     ...
//
// "lock PATH" names the lock: clicks and drags on PATH and below it are no moves of the search.
// The walkthrough steps that follow (docs/walkthrough.md) are its solution, offered as one move
// while its first target takes clicks and the solution has not been played yet. A solution step
// may also be "use ITEM on PATH": the item of that Name picked from wherever it lies in the bar,
// then a click on PATH; the solution is offered only while the bar holds every item it uses.
#pragma once

#include <string>
#include <vector>

#include "app/walkthrough/walkthrough_script.h"

namespace solve {

struct LockNote {
    std::string path;
    std::vector<app::WalkthroughStep> solution;
    // For each step: the Name of the item to pick from the bar first ("use ITEM on PATH"), or "".
    std::vector<std::string> items;
};

struct RoomNotes {
    std::vector<LockNote> locks;
    // Whether the object at this path is a piece of a declared lock.
    bool IsLockPiece(const std::string& path) const;
};

// Reads the notes; throws app::WalkthroughSyntaxError naming the file and line.
RoomNotes ParseRoomNotes(const std::string& text, const std::string& file);
// The notes of a room from the first resource folder that has them; none when there are none.
RoomNotes LoadRoomNotes(const std::vector<std::string>& assetRoots, const std::string& scene);

}  // namespace solve

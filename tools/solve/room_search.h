// The breadth-first search of one room: from the room as entered, every move of every state
// reached, until every reachable state is known or the budget of states is spent. Each state is
// expanded by a worker process holding the game (state_workers.h): the state is handed to it as
// its saved memory and written back in place, and each move that changed something is followed by
// the state being written back again before the next move; several workers expand states at once
// on several cores. Where this system cannot watch a process's memory, each try starts from a
// forked copy of the process instead (forked_task.h: the copy that first reached a state waits in
// it for the state's turn, or else a copy of the game as entered is taken along the state's path);
// and for comparison each try may start from a fresh game replaying the state's path. Then the
// states from which the door can still be passed are marked backwards from the goal; every other
// reachable state is stuck, and the first stuck state on each shortest path is a dead end.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game_session.h"
#include "room_moves.h"
#include "room_notes.h"

namespace solve {

// A move as played: its steps, then the frames the game needed to settle.
struct PlayedMove {
    Move move;
    int settleFrames = 0;
};

struct DeadEnd {
    std::vector<PlayedMove> path;  // the shortest way into it
};

struct RoomResult {
    enum class Outcome { Solved, Unfinishable, BudgetExceeded, Broken };
    Room room;
    Outcome outcome = Outcome::Broken;
    std::string failure;               // Broken: what went wrong
    size_t states = 0;                 // distinct states found
    int enterSettleFrames = 0;         // frames the room needed to settle once entered
    std::vector<PlayedMove> solution;  // Solved: the shortest one
    std::string sceneAfter;            // the scene running once the door is passed
    std::vector<DeadEnd> deadEnds;     // first stuck states, by path length
    size_t stuckStates = 0;            // every stuck state, the dead ends included
    std::string notInPlace;            // why the tries were made in forked copies, when asked in place

    bool Clean() const { return outcome == Outcome::Solved && deadEnds.empty(); }
};

// How the tries are made.
struct SearchWay {
    enum class Tries {
        InPlace,       // states written back in place (forked copies where memory cannot be watched)
        ForkedCopies,  // a forked copy of the game for every try
        FreshGames,    // a new game for every try, replaying the state's path
    };
    Tries tries = Tries::InPlace;
    int jobs = 1;  // states expanded at once (not with fresh games)
};

RoomResult SearchRoom(const SessionSetup& setup, const Room& room, const RoomNotes& notes, size_t budget,
                      SearchWay way = {});

// "click the magnifier, then use the magnifier on the painting"
std::string DescribePath(const std::vector<PlayedMove>& path);

}  // namespace solve

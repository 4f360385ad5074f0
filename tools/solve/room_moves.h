// The moves a player has in a room as it stands: a click on every active object that takes
// clicks where it shows (room objects, lock pieces, close-ups, the bar's items), each slider set
// to each of its values, each item of the bar picked and then used on each room object, every
// draggable dragged onto each drop target and onto the corners of the screen and over the bars,
// and the solution of each declared lock.
// The menu, the hint window and the top bar's buttons are no moves: leaving through the menu
// restarts the room.
#pragma once

#include <string>
#include <vector>

#include "app/walkthrough/walkthrough_script.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace solve {

struct RoomNotes;

struct Move {
    std::vector<app::WalkthroughStep> steps;
    std::string words;  // for a designer: "use the magnifier on the painting"
    int lock = -1;      // the declared lock whose solution this move plays
};

// `locksPlayed[k]`: the solution of lock k has been played already.
std::vector<Move> FindMoves(engine::Engine& engine, const RoomNotes& notes, const std::vector<bool>& locksPlayed);

// The walkthrough path of an object ("Canvas/Teeth/Up3", "[i]" among siblings of one name).
std::string PathOf(const engine::GameObject& go);
// "LockCloseUp" -> "lock close up", "key_brass" -> "key brass", "Up3" -> "up 3".
std::string SplitWords(const std::string& name);

}  // namespace solve

// What the solver says about a room: the report lines for a designer, and the shortest solution
// as a walkthrough that `lockedrooms --walkthrough` replays.
#pragma once

#include <string>

#include "room_search.h"

namespace solve {

std::string Report(const RoomResult& result, size_t budget);
// The solution from the home screen to the door passed, with an expectation of the scene after
// it (or of the game's message at the end of the game). For a data folder whose Level.json has
// every level unlocked.
std::string SolutionWalkthrough(const RoomResult& result);

}  // namespace solve

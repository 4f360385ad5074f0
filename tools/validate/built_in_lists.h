// The validator's checks of the built-in progress lists ("Jsons/Level", "Jsons/Tip"): each is
// read and checked as the game reads it at start, and every hint must belong to a level of the
// level list. Each problem is printed with the file and the place.
#pragma once

#include <cstddef>
#include <ostream>

// Prints the problems found; answers how many.
size_t CheckBuiltInLists(std::ostream& out);

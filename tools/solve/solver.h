// lockedrooms-solve: the command line and the run over the rooms asked for.
//
//     lockedrooms-solve [--assets DIR]... [--budget STATES] [--jobs N] [--write-walkthrough DIR] [LEVEL ...]
//
// No level: every level of the level list. Rooms are searched N at a time, and each room N
// states at a time (N: the cores this process may use, unless --jobs says otherwise); the report
// is the same whatever N. Exit 0 when every room is solvable with no dead end,
// 1 when a room cannot be finished, has a dead end or cannot be searched, 2 on bad usage or an
// exceeded budget (and no room found at fault).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace solve {

inline constexpr size_t kDefaultBudget = 20000;

int RunSolver(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace solve

// lockedrooms-solve: the command line and the run over the rooms asked for.
//
//     lockedrooms-solve [--assets DIR]... [--budget STATES] [--write-walkthrough DIR] [LEVEL ...]
//
// No level: every level of the level list. Exit 0 when every room is solvable with no dead end,
// 1 when a room cannot be finished, has a dead end or cannot be searched, 2 on bad usage or an
// exceeded budget (and no room found at fault).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace solve {

inline constexpr size_t kDefaultBudget = 5000;

int RunSolver(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace solve

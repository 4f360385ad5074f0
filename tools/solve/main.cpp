// lockedrooms-solve: proves that each room can be finished and finds the dead ends a player can
// walk into (solver.h).
#include <iostream>

#include "solver.h"

int main(int argc, char** argv) {
    return solve::RunSolver(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

// If / else-if / else / end nesting inside a block: where each branch of an if goes on.
#pragma once

#include <string>
#include <vector>

namespace flowchart {

class Block;

// The next else-if, else or end at the same depth after the command at `from` (an if or a
// branch); -1 when the block has none.
int NextBranch(const Block& block, int from);
// The end that closes the if or branch at `from`; -1 when the block has none.
int MatchingEnd(const Block& block, int from);

struct NestingProblem {
    int commandIndex;
    std::string message;
};
// An if without an end, an else-if or else outside an if, an end closing nothing, an else-if
// after an else.
std::vector<NestingProblem> CheckNesting(const Block& block);

}  // namespace flowchart

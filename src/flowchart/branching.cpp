/*
 * Matches if-style commands by scanning a block's list and tracking how deeply they nest.
 * NextBranch and MatchingEnd find where a branch leads, and CheckNesting reports commands that do
 * not pair up.
 */
#include "flowchart/branching.h"

#include "flowchart/block.h"
#include "flowchart/condition.h"

namespace flowchart {
namespace {

// A destroyed command counts as None, so scans step over it.
Command::Nesting NestingAt(const Block& block, int index) {
    Command* c = block.CommandAt(index);
    return c ? c->GetNesting() : Command::Nesting::None;
}

}  // namespace

// Skips nested Ifs by depth. With If, If, End, Else, End at 0 to 4, from 0 the depth goes to 1 and
// back to 0, and the answer is 3. Gives -1 when nothing matches.
int NextBranch(const Block& block, int from) {
    int depth = 0;
    for (int i = from + 1; i < block.CommandCount(); ++i) {
        switch (NestingAt(block, i)) {
            case Command::Nesting::Opens: ++depth; break;
            case Command::Nesting::Branches:
                if (depth == 0) return i;
                break;
            case Command::Nesting::Closes:
                if (depth == 0) return i;
                --depth;
                break;
            case Command::Nesting::None: break;
        }
    }
    return -1;
}

// Hops from branch to branch until a closing command: in that example, 0 to 3 to 4.
int MatchingEnd(const Block& block, int from) {
    int i = NextBranch(block, from);
    while (i >= 0 && NestingAt(block, i) != Command::Nesting::Closes) i = NextBranch(block, i);
    return i;
}

// Keeps a stack of open Ifs, innermost last. Ifs left open are reported after the other problems,
// outermost first.
std::vector<NestingProblem> CheckNesting(const Block& block) {
    struct Open {
        int index;
        bool sawElse;
    };
    std::vector<Open> open;
    std::vector<NestingProblem> problems;
    for (int i = 0; i < block.CommandCount(); ++i) {
        Command* c = block.CommandAt(i);
        if (!c) continue;
        switch (c->GetNesting()) {
            case Command::Nesting::Opens: open.push_back({i, false}); break;
            case Command::Nesting::Branches: {
                bool isElse = dynamic_cast<const Else*>(c) != nullptr;
                if (open.empty()) problems.push_back({i, "this branch belongs to no If"});
                else if (open.back().sawElse) problems.push_back({i, "a branch after the Else of its If"});
                else if (isElse) open.back().sawElse = true;
                break;
            }
            case Command::Nesting::Closes:
                if (open.empty()) problems.push_back({i, "this End closes no If"});
                else open.pop_back();
                break;
            case Command::Nesting::None: break;
        }
    }
    for (auto& o : open) problems.push_back({o.index, "this If has no End"});
    return problems;
}

}  // namespace flowchart

/*
 * Turns a RoomResult into text, once for the designer and once as a script to replay. Report
 * answers with a single line unless the room was solved; then the solution and one path for each
 * dead end follow. SolutionWalkthrough writes the steps into the room, then the moves with their
 * waits, and ends on one expectation. It does not look at the outcome, so its caller must ask for
 * it only when the room is solved.
 */
#include "solve_report.h"

namespace solve {
namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Keeps the text one quoted word for the script: a"b comes out as "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Actions(size_t n) { return std::to_string(n) + (n == 1 ? " action" : " actions"); }

}  // namespace

std::string Report(const RoomResult& r, size_t budget) {
    using O = RoomResult::Outcome;
    std::string out = r.room.scene + ": ";
    std::string states = std::to_string(r.states) + (r.states == 1 ? " state" : " states") + " explored";
    switch (r.outcome) {
        case O::Broken:
            return out + "not searched: " + r.failure + "\n";
        case O::BudgetExceeded:
            return out + "not decided: the budget of " + std::to_string(budget) +
                   " states is exceeded (a lock with too many arrangements can be declared in LevelNotes/" +
                   r.room.scene + ".txt to be searched by its own solution only)\n";
        case O::Unfinishable:
            return out + "NOT SOLVABLE: no way through the door, " + states + "\n";
        case O::Solved:
            break;
    }
    // Only a solved room gets here, since the other outcomes have returned; a room with dead ends
    // still counts as solvable.
    out += "solvable in " + Actions(r.solution.size()) + ", " + states + ", ";
    out += r.deadEnds.empty()
               ? "no dead end\n"
               : std::to_string(r.deadEnds.size()) + (r.deadEnds.size() == 1 ? " DEAD END" : " DEAD ENDS") + " (" +
                     std::to_string(r.stuckStates) + (r.stuckStates == 1 ? " stuck state" : " stuck states") +
                     " in all)\n";
    out += "  solution: " + DescribePath(r.solution) + "\n";
    for (const DeadEnd& dead : r.deadEnds) out += "  dead end: " + DescribePath(dead.path) + "\n";
    return out;
}

std::string SolutionWalkthrough(const RoomResult& r) {
    std::string out = "# " + r.room.scene + ": the shortest solution found by lockedrooms-solve (" +
                      Actions(r.solution.size()) +
                      ").\n"
                      "# Play it from a data folder whose Level.json has every level unlocked.\n";
    for (const auto& step : EnterSteps(r.room)) out += step.source + "\n";
    if (r.enterSettleFrames > 0) out += "wait " + std::to_string(r.enterSettleFrames) + " frames\n";
    for (const PlayedMove& played : r.solution) {
        out += "# " + played.move.words + "\n";
        for (const auto& step : played.move.steps) out += step.source + "\n";
        // The next move starts after the frames recorded for this one; a count of 0 writes no
        // line.
        if (played.settleFrames > 0) out += "wait " + std::to_string(played.settleFrames) + " frames\n";
    }
    // With the scene unchanged there is no new scene to expect, so the log has to show that the
    // door was passed.
    if (r.sceneAfter != r.room.scene)
        out += "expect scene " + r.sceneAfter + "\n";
    else
        out += "expect log " + Quoted("the door of the last level was passed") + "\n";
    return out;
}

}  // namespace solve

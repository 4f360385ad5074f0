// Running blocks: commands one after another, waiting, stopping, branching, calling other blocks,
// continuing later, a block that is already running, a command that fails.
#include "engine/log.h"
#include "flowchart/condition.h"
#include "flowchart_fixture.h"

using namespace flowcharttest;
using engine::LogCapture;
using engine::LogLevel;
using flowchart::Block;
using flowchart::Flowchart;
using Strings = std::vector<std::string>;

namespace {

// Loads flowcharts from JSON text, runs their blocks and checks the order in which Record commands
// wrote their labels to Journal(). Starting a block runs its commands at once, inside the starting
// call, until one of them waits; Seconds() and Frames() then let game time pass. Hold keeps a
// block at its command until the test calls its release, which gives exact control over when a
// block goes on. The journal keeps growing during a test, so runs that are judged separately clear
// it first.
class BlockExecution : public FlowchartTest {
protected:
    // The index counts every command of the block from 0 and must be that of a Hold, since a
    // failed cast gives null and the result is dereferenced.
    Hold& HoldAt(Block& block, int index) { return *dynamic_cast<Hold*>(block.CommandAt(index)); }
};

TEST_F(BlockExecution, WaitContinuesAfterItsGameTime) {
    Flowchart& fc = LoadStory("[]", R"([{"name": "Main", "commands": [
        {"type": "Record", "label": "a"}, {"type": "Wait", "duration": 1.0}, {"type": "Record", "label": "b"}]}])");
    ASSERT_TRUE(fc.ExecuteBlock("Main"));
    EXPECT_EQ(Journal(), Strings{"a"});
    Seconds(0.9f);
    EXPECT_EQ(Journal(), Strings{"a"});
    // A block that is only waiting still counts as executing.
    EXPECT_TRUE(fc.HasExecutingBlocks());
    // Brings the total to 1.1 seconds, just past the wait of 1.0.
    Seconds(0.2f);
    EXPECT_EQ(Journal(), (Strings{"a", "b"}));
    EXPECT_FALSE(fc.HasExecutingBlocks());
}

TEST_F(BlockExecution, StopEndsTheBlockAndAStoppedWaitNeverContinues) {
    Flowchart& fc = LoadStory("[]", R"([
        {"name": "Stops", "commands": [{"type": "Record", "label": "a"}, {"type": "Stop"}, {"type": "Record", "label": "b"}]},
        {"name": "Waits", "commands": [{"type": "Record", "label": "w"}, {"type": "Wait", "duration": 1.0},
                                       {"type": "Record", "label": "done"}]}])");
    fc.ExecuteBlock("Stops");
    EXPECT_EQ(Journal(), Strings{"a"});
    // Stop ends the block within the same call, so no frame has to pass before it can be started
    // again.
    EXPECT_FALSE(fc.FindBlock("Stops")->IsExecuting());

    // Stopped half-way through its wait and started again: only the second wait counts.
    Journal().clear();
    fc.ExecuteBlock("Waits");
    Seconds(0.5f);
    fc.StopAllBlocks();
    fc.ExecuteBlock("Waits");
    // Now 1.2 seconds after the first start. The abandoned wait would have ended at 1.0 and
    // written "done"; the second began at 0.5 and ends at 1.5, which the next step passes.
    Seconds(0.7f);
    EXPECT_EQ(Journal(), (Strings{"w", "w"}));
    Seconds(0.5f);
    EXPECT_EQ(Journal(), (Strings{"w", "w", "done"}));
}

TEST_F(BlockExecution, BranchesOnVariablesWithNesting) {
    Flowchart& fc = LoadStory(R"([{"name": "Tries", "type": "int"}, {"name": "Flag", "type": "bool"}])", R"([
        {"name": "Main", "commands": [
            {"type": "If", "variable": "Tries", "compare": "==", "value": 0},
                {"type": "Record", "label": "zero"},
                {"type": "If", "variable": "Flag", "value": true},
                    {"type": "Record", "label": "flag"},
                {"type": "End"},
            {"type": "ElseIf", "variable": "Tries", "compare": "==", "value": 1},
                {"type": "Record", "label": "one"},
            {"type": "ElseIf", "variable": "Tries", "compare": "<", "value": 5},
                {"type": "Record", "label": "few"},
            {"type": "Else"},
                {"type": "Record", "label": "many"},
            {"type": "End"},
            {"type": "Record", "label": "after"}]}])");
    struct Case {
        int tries;
        bool flag;
        Strings expected;
    };
    // Only the first branch that holds is run: with Tries at 1 the later test for less than 5
    // would hold too, yet "few" is not written. The inner End closes only the nested If, so the
    // first row still skips "flag" and goes on to "after".
    const Case cases[] = {
        {0, false, {"zero", "after"}}, {0, true, {"zero", "flag", "after"}}, {1, true, {"one", "after"}},
        {3, false, {"few", "after"}},  {7, false, {"many", "after"}},
    };
    for (const Case& c : cases) {
        Journal().clear();
        // Variables keep their values from run to run, so each row sets both.
        fc.SetIntegerVariable("Tries", c.tries);
        fc.SetBooleanVariable("Flag", c.flag);
        fc.ExecuteBlock("Main");
        EXPECT_EQ(Journal(), c.expected) << "Tries " << c.tries << ", Flag " << c.flag;
        EXPECT_FALSE(fc.HasExecutingBlocks());
    }
}

TEST_F(BlockExecution, ComparisonsFollowTheVariableType) {
    Flowchart& fc = LoadStory(R"([{"name": "I", "type": "int", "value": 3}, {"name": "F", "type": "float", "value": 1.5},
        {"name": "S", "type": "string", "value": "abc"}, {"name": "B", "type": "bool", "value": true}])",
                              R"([{"name": "Main", "commands": [{"type": "If", "variable": "I", "value": 0}, {"type": "End"}]}])");
    // The If is taken from the loaded block and evaluated directly, without running the block. The
    // value in the JSON is only a start, as each row overwrites the variable, operator and
    // literal.
    auto& cond = *dynamic_cast<flowchart::If*>(fc.FindBlock("Main")->CommandAt(0));
    using flowchart::CompareOperator;
    struct Case {
        const char* variable;
        CompareOperator op;
        flowchart::VariableValue literal;
        bool holds;
    };
    // The variables hold 3, 1.5, "abc" and true. Comparing 3 with 3.5 must not cut the literal
    // down to 3, or "less than" would fail. A literal of another kind and a variable that does not
    // exist make the condition false; neither is an error.
    const Case cases[] = {
        {"I", CompareOperator::GreaterThanOrEquals, 3, true},
        {"I", CompareOperator::LessThan, 3, false},
        {"I", CompareOperator::NotEquals, 4, true},
        {"I", CompareOperator::LessThan, 3.5f, true},  // numbers compare as numbers
        {"F", CompareOperator::GreaterThan, 1, true},
        {"F", CompareOperator::LessThanOrEquals, 1.5f, true},
        {"S", CompareOperator::Equals, std::string("abc"), true},
        {"S", CompareOperator::LessThan, std::string("abd"), true},
        {"B", CompareOperator::NotEquals, false, true},
        {"B", CompareOperator::Equals, false, false},
        {"I", CompareOperator::Equals, std::string("3"), false},  // another kind: does not hold
        {"Missing", CompareOperator::Equals, 0, false},
    };
    for (const Case& c : cases) {
        cond.variable = c.variable;
        cond.compare = c.op;
        cond.value.value = c.literal;
        EXPECT_EQ(cond.Evaluate(), c.holds) << c.variable << " " << flowchart::OperatorSymbol(c.op) << " "
                                            << flowchart::ToDisplayString(c.literal);
    }
}

TEST_F(BlockExecution, CallStartsAnotherBlockInEachMode) {
    // The same block goes into both flowcharts below, so a call by name alone finds the caller's
    // own "Sub" and the last row reaches the other one through its reference.
    const std::string sub = R"({"name": "Sub", "commands": [{"type": "Record", "label": "s1"},
        {"type": "Wait", "duration": 1.0}, {"type": "Record", "label": "s2"}]})";
    struct Case {
        const char* call;
        Strings atOnce;
        bool mainStillRunning;
        Strings later;
    };
    // With Stop, Main ends at the call and "m2" is never written. With Continue, Sub first runs as
    // far as its wait, which puts "s1" before "m2", and then both are independent. With
    // WaitUntilFinished, Main stays at the call for the whole second and writes "m2" after "s2".
    const Case cases[] = {
        {R"("targetBlock": "Sub", "callMode": "Stop")", {"m1", "s1"}, false, {"m1", "s1", "s2"}},
        {R"("targetBlock": "Sub", "callMode": "Continue")", {"m1", "s1", "m2"}, false, {"m1", "s1", "m2", "s2"}},
        {R"("targetBlock": "Sub", "callMode": "WaitUntilFinished")", {"m1", "s1"}, true, {"m1", "s1", "s2", "m2"}},
        {R"("targetFlowchart": {"ref": "other"}, "targetBlock": "Sub", "callMode": "WaitUntilFinished")",
         {"m1", "s1"}, true, {"m1", "s1", "s2", "m2"}},
    };
    for (const Case& c : cases) {
        Journal().clear();
        // The row's call text is a piece of a JSON object, placed after the command's type. This
        // form of LoadStory takes whole objects, since the scene needs two flowcharts.
        Flowchart& fc = LoadStory(R"({"name": "Story", "components": [{"type": "Flowchart", "blocks": [)" + sub +
                                  R"(, {"name": "Main", "commands": [{"type": "Record", "label": "m1"},
                {"type": "Call", )" + c.call + R"(}, {"type": "Record", "label": "m2"}]}]}]},
            {"name": "Other", "components": [{"type": "Flowchart", "id": "other", "blocks": [)" + sub + "]}]}");
        fc.ExecuteBlock("Main");
        EXPECT_EQ(Journal(), c.atOnce) << c.call;
        EXPECT_EQ(fc.FindBlock("Main")->IsExecuting(), c.mainStillRunning) << c.call;
        // Longer than Sub's wait of 1.0, so the called block has finished in every mode.
        Seconds(1.1f);
        EXPECT_EQ(Journal(), c.later) << c.call;
        EXPECT_FALSE(fc.HasExecutingBlocks()) << c.call;
    }
}

TEST_F(BlockExecution, ABlockCallingItselfStartsOver) {
    Flowchart& fc = LoadStory(R"([{"name": "Count", "type": "int"}])", R"([{"name": "Loop", "commands": [
        {"type": "SetVariable", "variable": "Count", "operation": "Add", "value": 1},
        {"type": "If", "variable": "Count", "compare": "<", "value": 3},
            {"type": "Call", "targetBlock": "Loop", "callMode": "Stop"},
        {"type": "End"},
        {"type": "Record", "label": "out"}]}])");
    // Count goes to 1 and 2, and each time the block calls itself; at 3 the If fails and "out" is
    // written. It appears once because a call in Stop mode ends the calling run, which also keeps
    // the new start from being refused as already executing.
    fc.ExecuteBlock("Loop");
    EXPECT_EQ(fc.GetIntegerVariable("Count"), 3);
    EXPECT_EQ(Journal(), Strings{"out"});
    EXPECT_FALSE(fc.HasExecutingBlocks());
}

TEST_F(BlockExecution, ARunningBlockIsNotStartedAgain) {
    Flowchart& fc = LoadStory("[]", R"([{"name": "Main", "commands": [{"type": "Record", "label": "a"}, {"type": "Hold"}]}])");
    Block& block = *fc.FindBlock("Main");
    ASSERT_TRUE(block.StartExecution());
    // Set up after the first start, so the count below covers just the two refused ones.
    LogCapture log;
    EXPECT_FALSE(block.StartExecution());
    EXPECT_FALSE(fc.ExecuteBlock("Main"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "block \"Main\" of flowchart \"Story\" is already executing"));
    // The refused starts changed nothing: no second "a", and the block is still at its Hold,
    // command 1.
    EXPECT_EQ(Journal(), Strings{"a"});
    EXPECT_EQ(block.ActiveCommandIndex(), 1);

    // Hold is the last command, so releasing it ends the block inside this call.
    HoldAt(block, 1).release();
    EXPECT_FALSE(block.IsExecuting());
    EXPECT_TRUE(block.StartExecution());
    EXPECT_EQ(Journal(), (Strings{"a", "a"}));
}

TEST_F(BlockExecution, TheFinishCallbackRunsOnceAndMayStartTheBlockAgain) {
    Flowchart& fc = LoadStory("[]", R"([{"name": "Main", "commands": [{"type": "Record", "label": "a"}]}])");
    Block& block = *fc.FindBlock("Main");
    int finished = 0;
    // The block must already count as finished when its callback runs, or the inner start would be
    // refused. The inner start also brings its own callback, which must not be lost when the outer
    // one returns. Both runs end before this call does, so capturing locals by reference is
    // enough.
    block.StartExecution([&] {
        ++finished;
        block.StartExecution([&] { ++finished; });
    });
    EXPECT_EQ(Journal(), (Strings{"a", "a"}));
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(block.IsExecuting());
}

TEST_F(BlockExecution, ACommandContinuesLaterOnlyInItsOwnExecution) {
    Flowchart& fc = LoadStory("[]", R"([{"name": "Main", "commands": [
        {"type": "Record", "label": "a"}, {"type": "Hold"}, {"type": "Record", "label": "b"}]}])");
    Block& block = *fc.FindBlock("Main");
    block.StartExecution();
    // Passing frames alone do not move a Hold on.
    Frames(5);
    EXPECT_EQ(Journal(), Strings{"a"});
    EXPECT_TRUE(HoldAt(block, 1).IsExecuting());

    // A continuation from an execution that was stopped does nothing in the next one.
    auto stale = HoldAt(block, 1).release;
    // Stopping the block also ends the command it was waiting in, as the next line checks.
    block.Stop();
    EXPECT_FALSE(HoldAt(block, 1).IsExecuting());
    block.StartExecution();
    // The block is at the same Hold again, so only the tie to its own execution keeps this old
    // copy from writing "b".
    stale();
    EXPECT_EQ(Journal(), (Strings{"a", "a"}));
    // Read from the command again: the second execution has given it a new continuation.
    HoldAt(block, 1).release();
    EXPECT_EQ(Journal(), (Strings{"a", "a", "b"}));
    EXPECT_FALSE(block.IsExecuting());
    HoldAt(block, 1).release();  // once only
    EXPECT_EQ(Journal(), (Strings{"a", "a", "b"}));
}

TEST_F(BlockExecution, AFailingCommandIsLoggedWithItsPlaceAndStopsTheBlock) {
    Flowchart& fc = LoadStory("[]", R"([{"name": "Main", "commands": [
        {"type": "Record", "label": "a"}, {"type": "Throw"}, {"type": "Record", "label": "b"}]}])");
    LogCapture log;
    // The command's exception does not reach this caller; it ends up in the log, and the block
    // ends without running "b".
    fc.ExecuteBlock("Main");
    EXPECT_EQ(Journal(), Strings{"a"});
    EXPECT_FALSE(fc.HasExecutingBlocks());
    // The message counts commands from 0, so the second one is command 1.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "flowchart \"Story\", block \"Main\", command 1 (Throw) failed: the hinge is jammed"));
}

TEST_F(BlockExecution, DeactivatingTheFlowchartStopsItsBlocks) {
    Flowchart& fc = LoadStory("[]", R"([{"name": "Main", "commands": [
        {"type": "Wait", "duration": 1.0}, {"type": "Record", "label": "b"}]}])");
    fc.ExecuteBlock("Main");
    // Takes effect at once: the check below comes before any frame has passed.
    fc.gameObject()->SetActive(false);
    EXPECT_FALSE(fc.HasExecutingBlocks());
    LogCapture log;
    // Starting is refused as long as the object is inactive, and the warning gives the reason.
    EXPECT_FALSE(fc.ExecuteBlock("Main"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "its flowchart is inactive"));
    fc.gameObject()->SetActive(true);
    // Twice the length of the wait. Activating the object again neither resumes the stopped block
    // nor starts it anew.
    Seconds(2);
    EXPECT_TRUE(Journal().empty());
}

}  // namespace

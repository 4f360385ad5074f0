// Variables by name: typed reads and writes, absent names and other types leave everything as it
// was with a warning; SetVariable's operations.
#include "engine/log.h"
#include "flowchart_fixture.h"

using namespace flowcharttest;
using engine::LogCapture;
using engine::LogLevel;
using flowchart::Flowchart;

namespace {

// Reads and writes flowchart variables by name, directly and through the SetVariable command. The
// rule under test is that a variable keeps its declared type: a call with an absent name or an
// unsuitable type warns, creates nothing and changes nothing. Log captures are opened after the
// story is loaded, so the warnings they hold come from the calls being tested.
class Variables : public FlowchartTest {
protected:
    // Open is declared without a value and must start as false. The others start away from zero
    // and empty, so a variable that was wrongly reset would show.
    Flowchart& Story() {
        return LoadStory(R"([{"name": "Open", "type": "bool"}, {"name": "Tries", "type": "int", "value": 2},
            {"name": "Speed", "type": "float", "value": 1.5}, {"name": "Word", "type": "string", "value": "key"}])",
                         "[]");
    }
};

TEST_F(Variables, TypedValuesAreSetAndReadByName) {
    Flowchart& fc = Story();
    EXPECT_FALSE(fc.GetBooleanVariable("Open"));
    EXPECT_EQ(fc.GetIntegerVariable("Tries"), 2);
    EXPECT_FLOAT_EQ(fc.GetFloatVariable("Speed"), 1.5f);
    EXPECT_EQ(fc.GetStringVariable("Word"), "key");

    LogCapture log;
    fc.SetBooleanVariable("Open", true);
    fc.SetIntegerVariable("Tries", -4);
    fc.SetFloatVariable("Speed", 0.25f);
    fc.SetStringVariable("Word", "lock");
    // Widening goes one way only: the int 3 is stored in Speed as 3.0, while the next test has 1.5
    // refused for the int variable Tries.
    EXPECT_TRUE(fc.SetValue("Speed", 3));  // a whole number serves for a float
    EXPECT_TRUE(fc.GetBooleanVariable("Open"));
    EXPECT_EQ(fc.GetIntegerVariable("Tries"), -4);
    EXPECT_FLOAT_EQ(fc.GetFloatVariable("Speed"), 3.0f);
    EXPECT_EQ(fc.GetStringVariable("Word"), "lock");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(Variables, AbsentOrMistypedNamesWarnAndChangeNothing) {
    Flowchart& fc = Story();
    // Kept to show that setting an absent name does not declare it.
    const auto before = fc.Variables().size();
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* warning;
    };
    // The first row spells out the whole warning, with the flowchart's name and the outcome; the
    // others need only the part that names the mismatch.
    const Case cases[] = {
        {"absent bool", [&] { fc.SetBooleanVariable("IsAllTrueMatch", true); },
         "flowchart \"Story\" has no bool variable \"IsAllTrueMatch\"; nothing is set"},
        {"absent int", [&] { fc.SetIntegerVariable("Count", 1); }, "has no int variable \"Count\""},
        {"bool as int", [&] { fc.SetIntegerVariable("Open", 1); }, "variable \"Open\" is bool, not int"},
        {"int as float", [&] { fc.SetFloatVariable("Tries", 1.5f); }, "variable \"Tries\" is int, not float"},
        {"int as string", [&] { fc.SetValue("Tries", std::string("3")); }, "is int, not string"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so that a warning from an earlier row cannot satisfy a later
        // one.
        LogCapture log;
        c.act();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.what;
    }
    EXPECT_EQ(fc.Variables().size(), before);
    EXPECT_FALSE(fc.GetBooleanVariable("Open"));
    EXPECT_EQ(fc.GetIntegerVariable("Tries"), 2);
    EXPECT_FALSE(fc.HasVariable("IsAllTrueMatch"));

    // Failed reads warn as well, one warning for each of the three calls: an absent bool gives
    // false, a bool read as int gives 0, and GetValue gives an empty optional.
    LogCapture log;
    EXPECT_FALSE(fc.GetBooleanVariable("IsAllTrueMatch"));
    EXPECT_EQ(fc.GetIntegerVariable("Open"), 0);
    EXPECT_FALSE(fc.GetValue("Nothing").has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(Variables, SetVariableSetsAddsAndToggles) {
    struct Case {
        // The fields that follow the type inside the SetVariable object, without braces.
        const char* command;
        const char* variable;
        flowchart::VariableValue expected;
    };
    // Results follow from the values declared in the loop: Tries is 2, so adding 3 gives 5 and
    // adding -3 gives -1; Speed is 1.5, so adding 1 gives 2.5. Whole numbers in the JSON still
    // leave Speed a float, hence 4.0f. Without an "operation" the command sets the value.
    const Case cases[] = {
        {R"("variable": "Open", "value": true)", "Open", true},
        {R"("variable": "Open", "operation": "Toggle")", "Open", true},
        {R"("variable": "Tries", "operation": "Add", "value": 3)", "Tries", 5},
        {R"("variable": "Tries", "operation": "Add", "value": -3)", "Tries", -1},
        {R"("variable": "Speed", "operation": "Add", "value": 1)", "Speed", 2.5f},
        {R"("variable": "Speed", "value": 4)", "Speed", 4.0f},
        {R"("variable": "Word", "value": "door")", "Word", std::string("door")},
    };
    for (const Case& c : cases) {
        // The story is loaded again for each row so that every command meets the declared values.
        // With a shared story, the Toggle in the second row would find Open already true and turn
        // it false.
        Flowchart& fc = LoadStory(R"([{"name": "Open", "type": "bool"}, {"name": "Tries", "type": "int", "value": 2},
            {"name": "Speed", "type": "float", "value": 1.5}, {"name": "Word", "type": "string"}])",
                                  std::string(R"([{"name": "Main", "commands": [{"type": "SetVariable", )") + c.command +
                                      "}]}]");
        fc.ExecuteBlock("Main");
        EXPECT_EQ(fc.GetValue(c.variable), c.expected) << c.command;
    }
}

}  // namespace

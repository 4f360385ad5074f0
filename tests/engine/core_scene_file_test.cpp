// Scene and prefab files: every kind of fault is reported with the file, the place and what is
// wrong; prefab instances with overrides.
#include <gtest/gtest.h>

#include "core_probe.h"
#include "engine/scene.h"
#include "engine/event.h"
#include "engine/scene_loader.h"

using namespace engine;
using namespace enginetest;

namespace {

// Checks that faulty scene and prefab files are refused with a usable report and that sound ones
// are wired up as written. The fault tests write a file into the temporary resource root and give
// its path to SceneLoader::Check, which returns the problems as a list. Others go through
// LoadSceneNow, which throws a SceneLoadError for a bad file and must leave the running scene
// alone. The binding and prefab tests also load good files and inspect the resulting objects, and
// the last test sets bounds on nesting.
class SceneFile : public ::testing::Test, public EngineFixture {};

struct BadCase {
    // Only labels the failure output.
    const char* what;
    const char* json;
    // Looked for as a part of the reported place. An empty string is found in any text, so rows
    // that leave it empty do not check the place.
    const char* pointer;
    const char* fault;
};

TEST_F(SceneFile, EachKindOfFaultNamesFilePlaceAndFault) {
    // A place is a path into the JSON: /objects/0/components/0/label is the label of the first
    // component of the first object. Text that cannot be parsed has no such path, so the first row
    // looks for "byte" instead.
    const BadCase cases[] = {
        {"not JSON", R"({"objects": [)", "byte", "parse error"},
        // Found by fuzzing: the reader's number overflow escaped the load and ended the program.
        {"number too large", R"({"objects": [{"name": "X", "active": 1e999}]})", "", "number overflow"},
        {"not a scene", R"({"things": []})", "", "a scene file is"},
        {"unknown type", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
         "/objects/0/components/0/type", "unknown component type \"Nope\""},
        {"unknown field", R"({"objects": [{"name": "X", "components": [{"type": "Probe", "lable": "x"}]}]})",
         "/objects/0/components/0/lable", "Probe has no field \"lable\""},
        {"wrong value kind", R"({"objects": [{"name": "X", "components": [{"type": "Probe", "label": 3}]}]})",
         "/objects/0/components/0/label", "expected a string"},
        {"reference to nothing",
         R"({"objects": [{"name": "X", "components": [{"type": "Probe", "other": {"ref": "ghost"}}]}]})",
         "/objects/0/components/0/other", "nothing in this file has the id \"ghost\""},
        {"unknown object key", R"({"objects": [{"name": "X", "colour": 1}]})", "/objects/0/colour",
         "an object has no \"colour\""},
        {"missing prefab", R"({"objects": [{"prefab": "Prefabs/None"}]})", "/objects/0/prefab",
         "no prefab \"Prefabs/None\""},
        {"missing sprite", R"({"objects": [{"name": "X", "children": [{"name": "Y", "transform": {"scale": "big"}}]}]})",
         "/objects/0/children/0/transform/scale", "expected [x, y, z]"},
    };
    for (const auto& c : cases) {
        // Every row overwrites the same file, so Check has to read it anew each time.
        std::string file = files.Write("Scenes/Bad.json", c.json);
        auto problems = SceneLoader::Check(file);
        // The lines below read the first problem, so an empty list must end the test here.
        ASSERT_FALSE(problems.empty()) << c.what;
        EXPECT_EQ(problems[0].file, file) << c.what;
        EXPECT_NE(problems[0].pointer.find(c.pointer), std::string::npos) << c.what << ": " << problems[0].pointer;
        EXPECT_NE(problems[0].message.find(c.fault), std::string::npos) << c.what << ": " << problems[0].message;
    }
}

TEST_F(SceneFile, EveryProblemIsReportedAndTheRunningSceneStays) {
    files.Write("Scenes/Good.json", R"({"objects": [{"name": "Kept"}]})");
    files.Write("Scenes/Bad.json", R"({"objects": [
        {"name": "X", "components": [{"type": "Nope"}, {"type": "Probe", "lable": 1}]}]})");
    engine.LoadSceneNow("Good");
    try {
        engine.LoadSceneNow("Bad");
        FAIL() << "a bad scene must not load";
    } catch (const SceneLoadError& e) {
        // The two faults sit in different components, so a count of 2 shows that checking goes on
        // after the first.
        EXPECT_EQ(e.problems.size(), 2u);
        // The text joins file, place and fault. Index 1 is the second component, the one with the
        // misspelt field.
        EXPECT_NE(std::string(e.what()).find("Bad.json: at /objects/0/components/1/lable"), std::string::npos) << e.what();
    }
    // The problems have to be found before the old scene is taken down, otherwise Kept would be
    // gone by now.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Good");
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
}

// A binding names a method the target lacks, or passes the wrong kind of argument.
class Clicker : public MonoBehaviour {
public:
    // Bindings from the scene file and listeners added in code both belong to this event, and one
    // Invoke runs them all.
    Event<> onClick;
};

TEST_F(SceneFile, EventBindingsAreCheckedAtLoad) {
    // Has to come before a file names Clicker, which would otherwise be reported as an unknown
    // component type.
    engine.registry().Register<Clicker, MonoBehaviour>("Clicker").Field("onClick", &Clicker::onClick);
    // A missing argument is reported in the same words as one of the wrong kind, so the second and
    // last rows share their message.
    struct Row {
        const char* binding;
        const char* fault;
    } rows[] = {
        {R"({"target": {"ref": "p"}, "method": "Fly"})", "no method \"Fly\""},
        {R"({"target": {"ref": "p"}, "method": "Say", "arg": 5})", "Say takes a string"},
        {R"({"target": {"ref": "p"}, "method": "Ping", "arg": "x"})", "Ping takes no argument"},
        {R"({"target": {"ref": "p"}, "method": "Say"})", "Say takes a string"},
    };
    for (auto& row : rows) {
        // The binding becomes the first entry of onClick on the second object, which gives the
        // place /objects/1/components/0/onClick/0 expected below.
        std::string file = files.Write("Scenes/Bind.json", std::string(R"({"objects": [
            {"name": "P", "id": "p", "components": [{"type": "Probe"}]},
            {"name": "B", "components": [{"type": "Clicker", "onClick": [)") + row.binding + "]}]}]}");
        auto problems = SceneLoader::Check(file);
        // The rest of the file is sound, so one bad binding must give exactly one problem.
        ASSERT_EQ(problems.size(), 1u) << row.binding;
        EXPECT_EQ(problems[0].pointer, "/objects/1/components/0/onClick/0") << row.binding;
        EXPECT_NE(problems[0].message.find(row.fault), std::string::npos) << problems[0].message;
    }

    files.Write("Scenes/Bound.json", R"({"objects": [
        {"name": "P", "id": "p", "components": [{"type": "Probe"}]},
        {"name": "B", "components": [{"type": "Clicker", "onClick": [
            {"target": {"ref": "p"}, "method": "Ping"}, {"target": {"ref": "p"}, "method": "Say", "arg": "hi"},
            {"target": {"ref": "p"}, "method": "Count", "arg": 2}]}]}]})");
    engine.LoadSceneNow("Bound");
    int listened = 0;
    auto* clicker = GameObject::Find("B")->GetComponent<Clicker>();
    // Added after the load, next to the bindings from the file and not in their place.
    clicker->onClick.AddListener([&] { ++listened; });
    clicker->onClick.Invoke();
    auto* probe = GameObject::Find("P")->GetComponent<Probe>();
    // Ping adds 1 and Count adds its argument 2, which makes 3.
    EXPECT_EQ(probe->pings, 3);
    EXPECT_EQ(probe->said, "hi");
    EXPECT_EQ(listened, 1);
}

TEST_F(SceneFile, PrefabInstancesTakeOverridesAndScopedIds) {
    // The root refers to "num", an id that appears only later in the same prefab.
    files.Write("Prefabs/Cell.prefab.json", R"({"object": {"name": "Cell", "id": "cell",
        "components": [{"type": "Probe", "label": "cell", "other": {"ref": "num"}}],
        "children": [{"name": "Number", "id": "num", "components": [{"type": "Probe", "label": "0"}]}]}})");
    // An override key is a child path, a colon, the component type, a dot and the field.
    // "Number:Probe.label" reaches the child Number, and the empty path in ":Probe.label" means
    // the root of the instance. Both instances contain an id "num", so the scene names one of them
    // through its instance, as in "c2/num".
    files.Write("Scenes/Grid.json", R"({"objects": [
        {"prefab": "Prefabs/Cell", "id": "c1", "name": "Cell1", "overrides": {"Number:Probe.label": "1"}},
        {"prefab": "Prefabs/Cell", "id": "c2", "name": "Cell2", "overrides": {":Probe.label": "second"}},
        {"name": "Watcher", "components": [{"type": "Probe", "other": {"ref": "c2/num"}}]}]})");
    engine.LoadSceneNow("Grid");
    GameObject* c1 = GameObject::Find("Cell1");
    GameObject* c2 = GameObject::Find("Cell2");
    ASSERT_TRUE(c1 && c2);
    EXPECT_EQ(c1->transform()->Find("Number")->gameObject()->GetComponent<Probe>()->label, "1");
    EXPECT_EQ(c2->GetComponent<Probe>()->label, "second");
    EXPECT_EQ(c1->GetComponent<Probe>()->other.Get(), c1->transform()->GetChild(0)->gameObject())
        << "references inside a prefab point into its own instance";
    // The reference from outside must land in the second instance, not in the first one that has a
    // "num".
    EXPECT_EQ(GameObject::Find("Watcher")->GetComponent<Probe>()->other.Get(), c2->transform()->GetChild(0)->gameObject());

    auto prefab = engine.resources().LoadPrefab("Prefabs/Cell");
    ASSERT_TRUE(prefab);
    GameObject* made = Instantiate(*prefab, c1->transform());
    EXPECT_EQ(made->Parent(), c1);
    // No Tick has run since Instantiate. The new Number carries the prefab's own label "0", not
    // the "1" set for Cell1, so overrides stay with their instance.
    EXPECT_EQ(Journal().back(), "0.OnEnable") << "an instance wakes before Instantiate returns";
}

// `levels` objects, each the only child of the one before.
std::string Chain(int levels, const std::string& leaf = R"({"name": "Leaf"})") {
    // Built from the inside out: the text starts as the leaf and each round wraps one parent
    // around it. One level is the leaf alone, and three levels are N, N and Leaf.
    std::string object = leaf;
    for (int i = 1; i < levels; ++i) object = R"({"name": "N", "children": [)" + object + "]}";
    return object;
}

TEST_F(SceneFile, ObjectsNestedTooDeeplyAreRefusedWithTheFileAndPlace) {
    // Taken from the loader, so the rows at the limit follow when it changes.
    const int limit = SceneLoader::kMaxObjectDepth;
    // Shallow enough to load by itself and too deep only below other objects. With a limit of 10,
    // for example, it has 5 levels; its root stands at level 5 + 2 = 7 in the scene row further
    // down, so its leaf reaches level 11.
    files.Write("Prefabs/Tall.prefab.json", R"({"object": )" + Chain(limit / 2) + "}");
    // Each instance holds another one, so expanding it would have no end without the depth limit.
    files.Write("Prefabs/Self.prefab.json", R"({"object": {"name": "S", "children": [{"prefab": "Prefabs/Self"}]}})");
    struct Row {
        const char* what;
        std::string file, text;
        const char* faultIn;  // the file named with the place; null: the file loads
    } rows[] = {
        {"at the limit", "Scenes/Deep.json", R"({"objects": [)" + Chain(limit) + "]}", nullptr},
        {"15,000 levels", "Scenes/Deep.json", R"({"objects": [)" + Chain(15000) + "]}", "Deep.json"},
        {"a prefab file", "Prefabs/Deep.prefab.json", R"({"object": )" + Chain(limit + 1) + "}", "Deep.prefab.json"},
        {"through a prefab instance", "Scenes/Deep.json",
         R"({"objects": [)" + Chain(limit / 2 + 2, R"({"prefab": "Prefabs/Tall"})") + "]}", "Tall.prefab.json"},
        {"a prefab holding itself", "Scenes/Deep.json", R"({"objects": [{"prefab": "Prefabs/Self"}]})",
         "Self.prefab.json"},
    };
    for (const auto& row : rows) {
        auto problems = SceneLoader::Check(files.Write(row.file, row.text));
        if (!row.faultIn) {
            // The message part is evaluated only when the check fails, so the first problem is
            // read only if there is one.
            EXPECT_TRUE(problems.empty()) << row.what << ": " << problems[0].ToString().substr(0, 200);
            continue;
        }
        ASSERT_FALSE(problems.empty()) << row.what;
        const std::string& first = problems[0].ToString();
        // The file name must be directly followed by the place. For a chain that runs through an
        // instance, that is the prefab where the limit is passed, not the scene. The output is cut
        // to 200 characters because a place thousands of levels deep is very long.
        EXPECT_NE(first.find(std::string(row.faultIn) + ": at /"), std::string::npos) << row.what << ": " << first.substr(0, 200);
        EXPECT_NE(first.find("/children/0"), std::string::npos) << row.what;
        EXPECT_NE(problems[0].message.find("nest deeper than"), std::string::npos) << row.what;
    }
    // Kept stands ahead of the deep chain in the same file, so its absence afterwards shows that
    // no part of a refused scene stays behind.
    files.Write("Scenes/Deep.json", R"({"objects": [{"name": "Kept"}, )" + Chain(15000) + "]}");
    EXPECT_THROW(engine.LoadSceneNow("Deep"), SceneLoadError);
    EXPECT_EQ(GameObject::Find("Kept"), nullptr);
}

}  // namespace

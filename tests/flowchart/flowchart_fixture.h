// An engine with the flowchart types and a few test commands registered, scenes written to a
// temporary resource folder, and a journal of what the test commands saw.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/click_source.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/type_registry.h"
#include "flowchart/block.h"
#include "flowchart/command.h"
#include "flowchart/flowchart.h"
#include "flowchart/register_flowchart_types.h"

namespace flowcharttest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Notes its label and continues.
class Record : public flowchart::Command {
public:
    std::string label;
    void OnEnter() override {
        Journal().push_back(label);
        Continue();
    }
};

// Continues only when the test calls release().
class Hold : public flowchart::Command {
public:
    std::function<void()> release;
    void OnEnter() override { release = ContinueCallback(); }
};

class Throw : public flowchart::Command {
public:
    void OnEnter() override { throw std::runtime_error("the hinge is jammed"); }
};

// A click source like a button.
class TestButton : public engine::MonoBehaviour, public engine::IClickSource {
public:
    engine::Event<> onClick;
    engine::Event<>& ClickEvent() override { return onClick; }
};

class FlowchartTest : public ::testing::Test {
protected:
    FlowchartTest() : FlowchartTest(nullptr) {}
    explicit FlowchartTest(std::unique_ptr<engine::Platform> platform) : engine_(std::move(platform)) {
        auto& r = engine_.registry();
        flowchart::RegisterFlowchartTypes(r);
        flowchart::RegisterCommand<Record>(r, "Record", {"Test", "Record", "Notes its label"}).Field("label", &Record::label);
        flowchart::RegisterCommand<Hold>(r, "Hold", {"Test", "Hold", "Continues when released"});
        flowchart::RegisterCommand<Throw>(r, "Throw", {"Test", "Throw", "Fails"});
        r.Register<TestButton, engine::MonoBehaviour>("TestButton");
        root_ = std::filesystem::temp_directory_path() /
                ("lr-flowchart-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(root_);
        engine_.resources().AddRoot(root_.string());
        Journal().clear();
    }
    ~FlowchartTest() override { std::filesystem::remove_all(root_); }

    // Writes a resource file; answers its path.
    std::string WriteFile(const std::string& relative, const std::string& text) {
        auto p = root_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::string WriteScene(const std::string& objects) {
        return WriteFile("Scenes/Test.json", "{\"objects\": [" + objects + "]}");
    }
    // Loads a scene of these objects and answers the flowchart on the object "Story".
    flowchart::Flowchart& LoadStory(const std::string& objects) {
        WriteScene(objects);
        engine_.LoadSceneNow("Test");
        return *engine::GameObject::Find("Story")->GetComponent<flowchart::Flowchart>();
    }
    // A scene with one object "Story" carrying a flowchart with these variables and blocks.
    flowchart::Flowchart& LoadStory(const std::string& variables, const std::string& blocks) {
        return LoadStory(R"({"name": "Story", "components": [{"type": "Flowchart", "variables": )" + variables +
                         R"(, "blocks": )" + blocks + "}]}");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Tick(1.0f / 60.0f);
    }
    void Seconds(float s) { engine_.RunFor(s); }

    engine::Engine engine_;

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
};

}  // namespace flowcharttest

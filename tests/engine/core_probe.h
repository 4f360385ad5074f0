// A behaviour that records its lifecycle calls, for the core engine tests.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/type_registry.h"

namespace enginetest {

// Gives the core engine tests a ready engine and a component whose lifecycle calls can be compared
// as text. Every Probe appends its label and the name of the call to one journal, shared by all
// source files of a test program. EngineFixture registers Probe, adds a temporary folder as
// resource root and clears the journal, so entries of an earlier test do not carry over.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public engine::MonoBehaviour {
public:
    std::string label;
    engine::Ref<engine::GameObject> other;
    // Raised by both Ping and Count, so it is a sum and not purely a number of calls.
    int pings = 0;
    std::string said;

    void Ping() { ++pings; }
    void Say(const std::string& s) { said = s; }
    void Count(int n) { pings += n; }

protected:
    // The label is read at the moment of the call. An entry noted before the label is set begins
    // with the dot, as in ".Awake".
    void Note(const char* what) { Journal().push_back(label + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Scene files and SendMessage reach Probe by the names given here. The members pings and said are
// not listed, so tests read them directly.
inline void RegisterProbe(engine::TypeRegistry& r) {
    r.Register<Probe, engine::MonoBehaviour>("Probe")
        .Field("label", &Probe::label)
        .Field("other", &Probe::other)
        .Method("Ping", &Probe::Ping)
        .Method("Say", &Probe::Say)
        .Method("Count", &Probe::Count);
}

// A folder of resource files for one test, removed afterwards.
class TempResources {
public:
    TempResources() {
        // The process id keeps test programs running side by side apart, and the counter keeps
        // apart the folders made within one process.
        root_ = std::filesystem::temp_directory_path() /
                ("lr-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(root_);
    }
    ~TempResources() { std::filesystem::remove_all(root_); }
    // Writes <root>/<relative> with the text.
    std::string Write(const std::string& relative, const std::string& text) const {
        auto p = root_ / relative;
        // The relative path may name folders that do not exist yet, such as Scenes.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::string root() const { return root_.string(); }

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
};

// An engine with the probe registered and a temporary resource root.
struct EngineFixture {
    engine::Engine engine;
    // Declared after the engine and so destroyed before it: the folder is already removed when the
    // engine shuts down.
    TempResources files;
    EngineFixture() {
        RegisterProbe(engine.registry());
        engine.resources().AddRoot(files.root());
        Journal().clear();
    }
    void Tick(int frames = 1) {
        // The tests turn waiting times into frame counts with this fixed step, so changing it
        // would shift their expected frames.
        for (int i = 0; i < frames; ++i) engine.Tick(1.0f / 60.0f);
    }
};

}  // namespace enginetest

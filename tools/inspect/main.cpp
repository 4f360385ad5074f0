// lockedrooms-inspect SCENE: prints a scene's object tree with each component's fields, and
// whatever a component adds about itself (a flowchart's blocks with each command's summary).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

#include "app/register_all_types.h"
#include "app/resource_roots.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/type_registry.h"

namespace {

// What a reference points at, by instance id: "Door", or "Door:Image" for a component.
std::map<int, std::string> g_names;

// Walks the object, its components and then its children, so that every instance id in the subtree
// has a name before Tidy looks it up.
void CollectNames(const engine::GameObject& go) {
    g_names[go.GetInstanceID()] = go.name();
    for (auto& c : go.Components())
        g_names[c->GetInstanceID()] = go.name() + ":" + (c->GetTypeInfo() ? c->GetTypeInfo()->name : "?");
    for (auto& child : go.Children()) CollectNames(*child);
}

// Floats as a person writes them (9.6, not 9.600000381469727), references by name.
void Tidy(nlohmann::json& j) {
    // A reference is an object whose only key is an integer "ref"; with further keys it is tidied
    // as ordinary data. An id that is not in g_names stays a number.
    if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_number_integer()) {
        auto it = g_names.find(j["ref"].get<int>());
        if (it != g_names.end()) j["ref"] = it->second;
    } else if (j.is_number_float()) {
        char buf[32];
        // Six significant digits drop the noise of a float widened to double: 9.600000381469727
        // prints as "9.6" and is read back as the double 9.6, which dumps the same way.
        std::snprintf(buf, sizeof buf, "%.6g", j.get<double>());
        j = std::strtod(buf, nullptr);
    } else if (j.is_structured()) {
        // Iterates by reference, so arrays and objects are changed in place at any depth.
        for (auto& item : j) Tidy(item);
    }
}

// Prints components before children, each level of the tree two spaces further in.
void PrintObject(const engine::GameObject& go, const std::string& indent) {
    std::cout << indent << go.name() << (go.activeSelf() ? "" : " (inactive)") << "\n";
    for (auto& c : go.Components()) {
        const engine::TypeInfo* type = c->GetTypeInfo();
        std::cout << indent << "  [" << (type ? type->name : "?") << "]\n";
        // Without type info there is no field list to walk, so only the "[?]" heading is printed.
        if (!type) continue;
        for (const engine::FieldInfo* f : type->AllFields()) {
            nlohmann::json value = f->write(*c);
            Tidy(value);
            std::cout << indent << "    " << f->name << " = " << value.dump() << "\n";
        }
        if (type->describe)
            for (auto& line : type->describe(*c)) std::cout << indent << "    " << line << "\n";
    }
    for (auto& child : go.Children()) PrintObject(*child, indent + "  ");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: lockedrooms-inspect SCENE [--assets DIR]...\n";
        return 2;
    }
    std::vector<std::string> extra;
    // Arguments after the scene are read in pairs, a flag and its value; i + 1 < argc keeps argv[i
    // + 1] within the array.
    for (int i = 2; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--assets") extra.push_back(argv[i + 1]);
    engine::Debug::SetPrintToConsole(false);
    engine::Engine e;
    try {
        app::AddResourceRoots(e.resources(), extra);
    } catch (const std::runtime_error& err) {
        std::cerr << "lockedrooms-inspect: " << err.what() << "\n";
        // Exit code 2 stands for bad arguments or resource folders, 1 for a scene that does not
        // load.
        return 2;
    }
    app::RegisterAllTypes(e.registry());
    try {
        e.SuspendLifecycle();  // the scene is shown as written, without running it
        e.LoadSceneNow(argv[1]);
        e.ResumeLifecycle();
    } catch (const engine::SceneLoadError& err) {
        std::cerr << err.what() << "\n";
        return 1;
    }
    // Names are collected from all roots before the first line is printed, since a field may refer
    // to an object that comes later or sits under another root.
    for (engine::GameObject* root : e.activeScene()->GetRootGameObjects()) CollectNames(*root);
    std::cout << "scene " << argv[1] << "\n";
    for (engine::GameObject* root : e.activeScene()->GetRootGameObjects()) PrintObject(*root, "  ");
    return 0;
}

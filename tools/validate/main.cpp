// lockedrooms-validate: loads every scene and prefab under the asset folders and reports every
// problem (unknown types and fields, broken references, missing sprites, bad bindings, story
// configurations that cannot run, pictures whose header claims more than the game takes), and
// checks the built-in level and hint lists. Exit 1 when there is any. Warnings (configurations that run
// harmlessly but do nothing, such as a call with no method name) are listed and do not fail.
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/register_all_types.h"
#include "app/resource_roots.h"
#include "built_in_lists.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_loader.h"
#include "engine/sdl/picture_size.h"
#include "game/save/level_list_file.h"
#include "game/hints/tip_steps_check.h"

int main(int argc, char** argv) {
    std::vector<std::string> extra;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) extra.push_back(argv[++i]);
        else {
            std::cerr << "usage: lockedrooms-validate [--assets DIR]...\n";
            return 2;
        }
    }
    engine::Debug::SetPrintToConsole(false);
    engine::Engine e;
    try {
        app::AddResourceRoots(e.resources(), extra);
    } catch (const std::runtime_error& err) {
        std::cerr << "lockedrooms-validate: " << err.what() << "\n";
        return 2;
    }
    app::RegisterAllTypes(e.registry());

    std::vector<std::string> files;
    for (auto& path : e.resources().ListPaths("Scenes", "json"))
        if (auto f = e.resources().FindFile(path, {".json"})) files.push_back(*f);
    for (auto& path : e.resources().ListPaths("", "prefab.json"))
        if (auto f = e.resources().FindFile(path, {".prefab.json"})) files.push_back(*f);

    size_t problems = 0, warnings = 0;
    engine::LogCapture log;  // a missing sound file is only logged when a room loads: here it counts
    for (auto& file : files) {
        log.Clear();
        for (auto& p : engine::SceneLoader::Check(file)) {
            std::cout << p.ToString() << "\n";
            ++(p.warning ? warnings : problems);
        }
        for (auto& entry : log.Entries())
            if (entry.level == engine::LogLevel::Error && entry.channel == "sound") {
                std::cout << entry.message << "\n";
                ++problems;
            }
    }
    problems += CheckBuiltInLists(std::cout);
    // Every picture's header, read as the game reads it before it makes a texture.
    for (auto& path : e.resources().ListPaths("", "png"))
        if (auto f = e.resources().FindFile(path, {".png"})) {
            files.push_back(*f);
            if (auto refused = engine::sdl::PictureTooLarge(*f, engine::sdl::kLargestPictureSide)) {
                std::cout << *refused << "\n";
                ++problems;
            }
        }
    // The hints' steps name their rooms' variables, items and objects.
    if (auto levelFile = e.resources().FindFile("Jsons/Level", {".json"})) {
        std::map<int, std::string> scenes;
        try {
            auto text = e.resources().LoadText("Jsons/Level");
            for (auto& level : ReadLevelList(std::string(text->text()), *levelFile)) scenes[level.Id] = level.Name;
        } catch (const std::runtime_error& err) {
            std::cout << err.what() << "\n";
            ++problems;
        }
        for (auto& p : CheckBuiltInTipSteps(e.resources(), scenes)) {
            std::cout << p.ToString() << "\n";
            ++problems;
        }
    }
    std::cout << files.size() << " files checked, " << problems << (problems == 1 ? " problem" : " problems") << ", "
              << warnings << (warnings == 1 ? " warning" : " warnings") << "\n";
    return problems ? 1 : 0;
}

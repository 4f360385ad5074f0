/*
 * Reads the built-in steps and hint files and runs the checks on them: first the keys against the
 * hint Ids, then the conditions of each level's hints against that level's room file. A failure to
 * read either list ends the run with a single problem, whereas a room that is not found or does
 * not load is skipped and the other rooms are still checked.
 */
#include "game/hints/tip_steps_check.h"

#include <fstream>
#include <sstream>

#include "engine/resources.h"
#include "engine/scene_loader.h"
#include "game/save/tip.h"
#include "game/save/tip_list_file.h"

namespace {
// A file that cannot be opened gives an empty text, which ReadTipSteps then refuses as not JSON.
std::string ReadWhole(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

std::vector<TipStepProblem> CheckBuiltInTipSteps(const engine::Resources& resources,
                                                 const std::map<int, std::string>& levelScenes) {
    auto stepsFile = resources.FindFile("Jsons/TipSteps", {".json"});
    auto tipsFile = resources.FindFile("Jsons/Tip", {".json"});
    if (!stepsFile) return {};
    if (!tipsFile) return {{*stepsFile, "/", "there is no hint list Jsons/Tip for the steps"}};
    TipSteps steps;
    std::vector<Tip> tips;
    // A runtime_error from either reader is listed under the steps file at "/"; the detail is in
    // its message.
    try {
        steps = ReadTipSteps(ReadWhole(*stepsFile), *stepsFile);
        tips = ReadTipList(ReadWhole(*tipsFile), *tipsFile);
    } catch (const std::runtime_error& e) {
        return {{*stepsFile, "/", e.what()}};
    }
    std::vector<TipStepProblem> problems = CheckStepsNameHints(steps, tips);
    std::map<int, std::vector<int>> tipsOfLevel;
    // Grouped by level, so that a room is loaded once for all the hints of its level.
    for (const Tip& tip : tips) tipsOfLevel[tip.Level].push_back(tip.Id);
    for (auto& [level, ids] : tipsOfLevel) {
        auto scene = levelScenes.find(level);
        if (scene == levelScenes.end()) continue;  // the hint list's own check reports hints of no level
        const std::string roomPath = "Scenes/" + scene->second;
        auto roomFile = resources.FindFile(roomPath, {".json"});
        if (!roomFile) continue;  // a level without its scene is the level list's fault
        try {
            for (auto& p : CheckRoomSteps(steps, ids, engine::SceneLoader::ReadJsonFile(*roomFile), roomPath + ".json"))
                problems.push_back(p);
        } catch (const engine::SceneLoadError&) {
            // a room that is not JSON is reported with its own file
        }
    }
    return problems;
}

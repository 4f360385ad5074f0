/*
 * Reads the built-in level list, then the tip list, prints what is wrong with either to the given
 * stream and returns the number of problems. The level ids gathered in the first pass let the
 * second find tips that name a level not in the list.
 */
#include "built_in_lists.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/resources.h"
#include "game/common/json_text.h"
#include "game/save/level_list_file.h"
#include "game/save/tip_list_file.h"

namespace {

// The text of a built-in list and the file it came from; false (with the problem printed) when
// the list is missing.
bool LoadList(const char* path, std::string& text, std::string& file, std::ostream& out) {
    auto asset = engine::Resources::Load(path);
    if (!asset) {
        out << "the built-in list \"" << path << "\" is missing\n";
        return false;
    }
    text = std::string(game::StripBom(asset->text()));
    auto found = engine::Engine::Current().resources().FindFile(path, {".json"});
    // The path is only for messages, so the asset's own does when no .json file is found.
    file = found ? *found : asset->path;
    return true;
}

}  // namespace

size_t CheckBuiltInLists(std::ostream& out) {
    size_t problems = 0;
    std::string text, file;
    std::set<int> levelIds;
    bool levelsRead = false;
    if (LoadList("Jsons/Level", text, file, out)) {
        try {
            std::vector<Level> levels = ReadLevelList(text, file);
            for (const Level& level : levels) levelIds.insert(level.Id);
            // Set before the check, so that a list that reads but fails CheckLevelList still
            // serves the tips below.
            levelsRead = true;
            CheckLevelList(levels, file);
        } catch (const std::runtime_error& e) {
            out << e.what() << "\n";
            ++problems;
        }
    } else {
        ++problems;
    }
    if (LoadList("Jsons/Tip", text, file, out)) {
        try {
            std::vector<Tip> tips = ReadTipList(text, file);
            CheckTipList(tips, file);
            // Without a level list the set is empty and every tip would be reported, so the loop
            // is skipped.
            for (size_t i = 0; levelsRead && i < tips.size(); ++i)
                if (!levelIds.count(tips[i].Level)) {
                    out << "hint list " << file << " at /" << i << "/Level: no level " << tips[i].Level
                        << " in the level list\n";
                    ++problems;
                }
        } catch (const std::runtime_error& e) {
            out << e.what() << "\n";
            ++problems;
        }
    } else {
        ++problems;
    }
    return problems;
}

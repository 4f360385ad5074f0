// The level list (built-in "Jsons/Level" and the saved "/Level.json"): a list that reads writes
// back to bytes that read as the same list, and writing is stable from then on.
#include "fuzz_check.h"
#include "game/save/level_list_file.h"

namespace {

bool Same(const std::vector<Level>& a, const std::vector<Level>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Id != b[i].Id || a[i].Name != b[i].Name || a[i].SpritePath != b[i].SpritePath ||
            a[i].Continue != b[i].Continue || a[i].UnLock != b[i].UnLock)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    std::vector<Level> levels;
    try {
        levels = ReadLevelList(fuzz::Text(data, size), "Level.json");
    } catch (const LevelListError& e) {
        fuzz::Require(std::string(e.what()).find("Level.json at /") != std::string::npos,
                      "a level list error names the file and the place");
        return 0;
    }
    std::string written = WriteLevelList(levels);
    std::vector<Level> again = ReadLevelList(written, "written");
    fuzz::Require(Same(levels, again), "a written level list reads back equal");
    fuzz::Require(WriteLevelList(again) == written, "writing a level list is stable");
    return 0;
}

// The hint list (built-in "Jsons/Tip" and the saved "/Tip.json"): a list that reads writes back
// to bytes that read as the same list, and writing is stable from then on.
#include "fuzz_check.h"
#include "game/save/tip_list_file.h"

namespace {

bool Same(const std::vector<Tip>& a, const std::vector<Tip>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Id != b[i].Id || a[i].Level != b[i].Level || a[i].TipImg != b[i].TipImg || a[i].UnLock != b[i].UnLock)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    std::vector<Tip> tips;
    try {
        tips = ReadTipList(fuzz::Text(data, size), "Tip.json");
    } catch (const TipListError& e) {
        fuzz::Require(std::string(e.what()).find("Tip.json at /") != std::string::npos,
                      "a hint list error names the file and the place");
        return 0;
    }
    std::string written = WriteTipList(tips);
    std::vector<Tip> again = ReadTipList(written, "written");
    fuzz::Require(Same(tips, again), "a written hint list reads back equal");
    fuzz::Require(WriteTipList(again) == written, "writing a hint list is stable");
    return 0;
}

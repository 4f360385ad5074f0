// The panel list ("Jsons/UIPanelType"): a list that reads names each panel type once, and written
// back it reads to the same entries.
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "game/common/json_text.h"
#include "game/panels/panel_stack.h"

// Only std::runtime_error counts as a refusal, so another exception, such as nlohmann's own, which
// derives straight from std::exception, escapes and ends the run as a failure. The second Parse
// stands outside the try, so refusing the rewritten list fails too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    UIManager::UIPanelTypeJson list;
    try {
        list = UIManager::UIPanelTypeJson::Parse(fuzz::Text(data, size), "UIPanelType.json");
    } catch (const std::runtime_error& e) {
        fuzz::Require(std::string(e.what()).find("UIPanelType.json at /") != std::string::npos,
                      "a panel list error names the file and the place");
        return 0;
    }
    std::set<UIPanelType> types;
    // Starts as an explicit array because a default json value is null: an empty infoList would
    // otherwise be written as null instead of [].
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const UIPanelInfo& info : list.infoList) {
        fuzz::Require(types.insert(info.panelType).second, "a panel type is listed once");
        entries.push_back({{"panelTypeString", info.panelTypeString}, {"path", info.path}});
    }
    nlohmann::ordered_json doc = {{"infoList", entries}};
    auto again = UIManager::UIPanelTypeJson::Parse(game::WriteGameJsonFile(doc), "written");
    // The sizes have to agree before the loop below indexes again.infoList by positions of
    // list.infoList.
    fuzz::Require(again.infoList.size() == list.infoList.size(), "a written panel list reads back whole");
    for (size_t i = 0; i < list.infoList.size(); ++i)
        fuzz::Require(again.infoList[i].panelType == list.infoList[i].panelType &&
                          again.infoList[i].panelTypeString == list.infoList[i].panelTypeString &&
                          again.infoList[i].path == list.infoList[i].path,
                      "a written panel list reads back equal");
    return 0;
}

// A configuration table of every kind (one key, two keys, groups, a list) read from the same
// text, and the store channels' table: text that is no array of records fails before any record
// is filed; a table that loads files every record under its own keys, and its records written
// back load to the same table.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "game/framework/config_tables.h"
#include "game/plugin/channel_info.h"

namespace {

struct Row : Zell::ITabItemWith2Key<int32_t, std::string> {
    int32_t ID = 0;
    std::string Name;
    double Weight = 0;
    bool Shown = false;
    int32_t GetKey1() const override { return ID; }
    std::string GetKey2() const override { return Name; }
    bool operator==(const Row& o) const { return ID == o.ID && Name == o.Name && Weight == o.Weight && Shown == o.Shown; }
};

void from_json(const nlohmann::json& j, Row& r) {
    Zell::ZLReadField(j, "ID", r.ID);
    Zell::ZLReadField(j, "Name", r.Name);
    Zell::ZLReadField(j, "Weight", r.Weight);
    Zell::ZLReadField(j, "Shown", r.Shown);
}

nlohmann::json ToJson(const Row& r) { return {{"ID", r.ID}, {"Name", r.Name}, {"Weight", r.Weight}, {"Shown", r.Shown}}; }

// Each load uses a fresh table: the managers are singletons, so the test builds plain instances.
struct OneKey : Zell::CCfg1KeyMgrTemplate<OneKey, int32_t, Row> {};
struct TwoKey : Zell::CCfg2KeyMgrTemplate<TwoKey, int32_t, std::string, Row> {};
struct Grouped : Zell::CCfg1GroupMgrTemplate<Grouped, int32_t, Row> {};
struct Listed : Zell::CCfgListMgrTemplate<Listed, Row> {};
struct Channels : Zell::CCfg1KeyMgrTemplate<Channels, int32_t, ZLChannel::ChannelInfoVo> {};

// Loads the text; false when the reader rejects it (the documented failures).
template <class Table>
bool Load(Table& table, const std::string& text) {
    try {
        table.Init(&text);
        return true;
    } catch (const nlohmann::json::exception&) {
    } catch (const std::invalid_argument&) {
    }
    fuzz::Require(table.ItemTable().empty(), "a rejected table files no record");
    return false;
}

nlohmann::json ToJson(const ZLChannel::ChannelInfoVo& r) {
    return {{"ID", r.ID}, {"Type", r.Type}, {"Info", r.Info}, {"Others", r.Others}};
}

void CheckChannels(const std::string& text) {
    Channels channels;
    if (!Load(channels, text)) return;
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& [id, info] : channels.ItemTable()) {
        fuzz::Require(info.ID == id, "a channel is filed under its ID");
        rows.push_back(ToJson(info));
    }
    Channels again;
    fuzz::Require(Load(again, rows.dump()), "written channels load");
    fuzz::Require(again.ItemTable().size() == channels.ItemTable().size(), "written channels load whole");
    for (const auto& [id, info] : channels.ItemTable()) {
        const ZLChannel::ChannelInfoVo* other = again.GetConfig(id);
        fuzz::Require(other && other->Type == info.Type && other->Info == info.Info && other->Others == info.Others,
                      "written channels load equal");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    std::string text = fuzz::Text(data, size);
    CheckChannels(text);

    Listed listed;
    if (!Load(listed, text)) return 0;
    nlohmann::json rows = nlohmann::json::array();
    for (const Row& r : listed.ItemTable()) rows.push_back(ToJson(r));
    Listed again;
    fuzz::Require(Load(again, rows.dump()), "written records load");
    fuzz::Require(again.ItemTable() == listed.ItemTable(), "written records load equal");

    OneKey one;
    fuzz::Require(Load(one, text), "text that loads as a list loads as a one-key table");
    for (const auto& [key, row] : one.ItemTable()) fuzz::Require(row.ID == key, "a record is filed under its key");
    for (const Row& r : listed.ItemTable())
        fuzz::Require(one.GetConfig(r.ID) != nullptr, "every key of the list is in the one-key table");

    Grouped grouped;
    fuzz::Require(Load(grouped, text), "text that loads as a list loads as groups");
    size_t total = 0;
    for (const auto& [key, group] : grouped.ItemTable()) {
        total += group.size();
        for (const Row& r : group) fuzz::Require(r.ID == key, "a grouped record is filed under its key");
    }
    fuzz::Require(total == listed.ItemTable().size(), "groups keep every record");

    TwoKey two;
    fuzz::Require(Load(two, text), "text that loads as a list loads as a two-key table");
    for (const auto& [key1, group] : two.ItemTable())
        for (const auto& [key2, row] : group) fuzz::Require(row.ID == key1 && row.Name == key2, "keyed by both keys");
    return 0;
}

/*
 * Reads, checks and writes the hint list as JSON. ReadTipList stops at the first entry of the
 * wrong shape and accepts absent keys. CheckTipList is a separate pass over the values, and it
 * catches an absent Id, Level or TipImg because the defaults 0 and empty fail its tests.
 */
#include "game/save/tip_list_file.h"

#include <set>

#include <nlohmann/json.hpp>

#include "game/common/json_record.h"
#include "game/common/json_text.h"

namespace {

// Takes the place as a JSON pointer; an empty one means the whole document and prints as "/".
[[noreturn]] void Fail(const std::string& fileName, const std::string& place, const std::string& what) {
    throw TipListError("hint list " + fileName + " at " + (place.empty() ? "/" : place) + ": " + what);
}

}  // namespace

std::vector<Tip> ReadTipList(const std::string& text, const std::string& fileName) {
    // Parsing without exceptions lets broken text surface as a discarded value, which becomes a
    // TipListError below.
    nlohmann::json data = nlohmann::json::parse(game::StripBom(text), nullptr, false);
    if (data.is_discarded()) Fail(fileName, "", "not JSON (broken or cut short)");
    if (!data.is_array()) Fail(fileName, "", "expected an array of hints");
    std::vector<Tip> tips;
    tips.reserve(data.size());
    auto fail = [&](const std::string& at, const std::string& what) { Fail(fileName, at, what); };
    for (size_t i = 0; i < data.size(); ++i) {
        std::string place = "/" + std::to_string(i);
        const nlohmann::json& entry = data[i];
        if (!entry.is_object()) Fail(fileName, place, "expected a hint object");
        Tip tip;
        game::ReadRecordMember(entry, "Id", tip.Id, place, fail);
        game::ReadRecordMember(entry, "Level", tip.Level, place, fail);
        game::ReadRecordMember(entry, "TipImg", tip.TipImg, place, fail);
        // An absent UnLock passes both reading and checking, and leaves the hint locked.
        game::ReadRecordMember(entry, "UnLock", tip.UnLock, place, fail);
        tips.push_back(std::move(tip));
    }
    return tips;
}

void CheckTipList(const std::vector<Tip>& tips, const std::string& fileName) {
    // Needs its own test, because the loop below would accept an empty list.
    if (tips.empty()) Fail(fileName, "", "no hints (expected at least one)");
    std::set<int> ids;
    for (size_t i = 0; i < tips.size(); ++i) {
        std::string place = "/" + std::to_string(i);
        if (tips[i].Id < 1) Fail(fileName, place + "/Id", "expected a hint id of 1 or more (it is the key of the hint's text)");
        // The insertion fails when the id is already in the set, so the later of two equal hints
        // is blamed: Ids 4, 7, 4 fail at /2/Id.
        if (!ids.insert(tips[i].Id).second) Fail(fileName, place + "/Id", "the id " + std::to_string(tips[i].Id) + " is taken by an earlier hint");
        if (tips[i].Level < 1) Fail(fileName, place + "/Level", "expected the Id of a level (1 or more)");
        if (tips[i].TipImg.empty()) Fail(fileName, place + "/TipImg", "missing: the hint's picture");
    }
}

std::string WriteTipList(const std::vector<Tip>& tips) {
    // Ordered, so that the keys are written in the sequence they are set below.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Tip& tip : tips) {
        nlohmann::ordered_json entry;
        entry["Id"] = tip.Id;
        entry["Level"] = tip.Level;
        entry["TipImg"] = tip.TipImg;
        entry["UnLock"] = tip.UnLock;
        list.push_back(std::move(entry));
    }
    return game::WriteGameJsonFile(list);
}

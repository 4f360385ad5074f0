/*
 * Converts the hint list between JSON text and Tip records. ReadTipList stops at the first mistake
 * with a TipListError naming the file and the place inside it, so a caller gets a full list or
 * none. WriteTipList emits the same four keys that the reader looks for.
 */
#include "game/hints/tip_list_file.h"

#include <climits>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/common/json_text.h"

namespace {

[[noreturn]] void Fail(const std::string& fileName, const std::string& place, const std::string& what) {
    throw TipListError("hint list " + fileName + " at " + (place.empty() ? "/" : place) + ": " + what);
}

// An absent key leaves out untouched, so the Tip's own default stands. A key that is present with
// the wrong type, null included, ends the read.
template <class V>
void ReadKey(const nlohmann::json& entry, const char* key, V& out, const std::string& fileName,
             const std::string& place) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    bool fits = false;
    // The range is tested before get<int>, which would narrow silently: 3000000000 is refused
    // rather than turned negative.
    if constexpr (std::is_same_v<V, int>)
        fits = it->is_number_integer() && *it >= INT32_MIN && *it <= INT32_MAX;
    else if constexpr (std::is_same_v<V, bool>)
        fits = it->is_boolean();
    else
        fits = it->is_string();
    if (!fits) {
        const char* expected = std::is_same_v<V, int> ? "an integer" : std::is_same_v<V, bool> ? "true or false" : "a string";
        Fail(fileName, place + "/" + key, std::string("expected ") + expected);
    }
    out = it->get<V>();
}

}  // namespace

std::string Tip::ToString() const {
    return "Id: " + std::to_string(Id) + ", Level: " + std::to_string(Level) + ", SpritePath: " + TipImg +
           ", UnLock:" + (UnLock ? "True" : "False");
}

std::vector<Tip> ReadTipList(const std::string& text, const std::string& fileName) {
    // With exceptions switched off, broken text comes back as a discarded value and is reported as
    // a TipListError like the other mistakes.
    nlohmann::json data = nlohmann::json::parse(game::StripBom(text), nullptr, false);
    if (data.is_discarded()) Fail(fileName, "", "not JSON (broken or cut short)");
    if (!data.is_array()) Fail(fileName, "", "expected an array of hints");
    std::vector<Tip> tips;
    tips.reserve(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        std::string place = "/" + std::to_string(i);
        const nlohmann::json& entry = data[i];
        if (!entry.is_object()) Fail(fileName, place, "expected a hint object");
        Tip tip;
        ReadKey(entry, "Id", tip.Id, fileName, place);
        ReadKey(entry, "Level", tip.Level, fileName, place);
        ReadKey(entry, "TipImg", tip.TipImg, fileName, place);
        ReadKey(entry, "UnLock", tip.UnLock, fileName, place);
        tips.push_back(std::move(tip));
    }
    return tips;
}

std::string WriteTipList(const std::vector<Tip>& tips) {
    // The ordered variant writes the keys in the order they are assigned below.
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

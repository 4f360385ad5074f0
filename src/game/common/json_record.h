// Reading the records of the game's JSON lists (the level list, the hint list, the item list): a
// member is read only when it is there and of its kind, and an integer only when it fits 32 bits.
#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace game {

// The value as a 32-bit integer, or nothing when it is no integer or does not fit (an unsigned
// 18446744073709551615 does not fit: converted, it would read as -1).
std::optional<int> ReadInt32(const nlohmann::json& value);

// Reads the member `key` of `record` into `out` (an int, a bool or a std::string) when it is
// there. A member of another kind calls fail(place + "/" + key, what) and leaves `out` as it was.
template <class V, class Fail>
void ReadRecordMember(const nlohmann::json& record, const char* key, V& out, const std::string& place, Fail&& fail) {
    auto it = record.find(key);
    if (it == record.end()) return;
    if constexpr (std::is_same_v<V, int>) {
        std::optional<int> v = ReadInt32(*it);
        if (!v) return fail(place + "/" + key, "expected an integer");
        out = *v;
    } else if constexpr (std::is_same_v<V, bool>) {
        if (!it->is_boolean()) return fail(place + "/" + key, "expected true or false");
        out = it->template get<bool>();
    } else {
        static_assert(std::is_same_v<V, std::string>, "a record member is an int, a bool or a string");
        if (!it->is_string()) return fail(place + "/" + key, "expected a string");
        out = it->template get<std::string>();
    }
}

}  // namespace game

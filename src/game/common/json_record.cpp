/*
 * Narrows a JSON integer to int, refusing fractions, other kinds and values outside the 32-bit
 * range.
 */
#include "game/common/json_record.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace game {

std::optional<int> ReadInt32(const nlohmann::json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    // The library stores parsed non-negative integers as unsigned, so 5 takes this branch and -5
    // the one below.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int>(v);
    }
    const auto v = value.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace game

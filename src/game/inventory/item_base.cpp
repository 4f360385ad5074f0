/*
 * Translates item kinds to their names and back through one table in which a name's position is
 * the kind's numeric value. Name lookup, parsing and type registration all read that table, so
 * they cannot disagree with each other.
 */
#include "game/inventory/item_base.h"

#include <array>
#include <charconv>

#include "engine/type_registry.h"

namespace {

// Order carries the meaning here: a new kind needs its name at the same position as in the
// enumeration, since the check below compares only the last enumerator with the count and cannot
// notice two swapped names.
constexpr std::array<std::string_view, kItemTypeCount> kNames = {
    "d3_ys",   "d3_tc",   "d5_ys",   "d5_dp",   "d5_ykq",  "d6_ys",   "d6_q1",   "d6_q2",   "d6_q3",
    "d6_q4",   "d6_q5",   "d7_ys",   "d7_fdj",  "d12_ys",  "d13_ys",  "d13_dp",  "d13_dp2", "d15_fh",
    "d15_xn",  "d19_ys",  "d20_ys1", "d20_ys2", "d20_jd",  "d20_mhq", "d20_rg",  "d25_ys",  "d27_aj",
    "d29_ys1", "d29_ys2", "d30_ys",  "d31_ys",  "d31_hc",  "d32_ys1", "d32_ys2", "d32_lsd", "d33_ys",
    "d34_jyc", "d37_ys",  "d37_lsd", "d37_zl",  "d37_zt",  "d38_ys",  "d40_pp",  "d40_xn",  "d43_gbp",
    "d43_tsz", "d44_h",   "d44_hh",  "d44_l",   "d44_n",   "d45",     "d48_ys",  "d49_tsz", "d49_ys",
};

static_assert(static_cast<int>(ItemType::d49_ys) == kItemTypeCount - 1, "the names follow the enumeration");

}  // namespace

std::string_view ItemTypeName(ItemType type) {
    int v = static_cast<int>(type);
    return v >= 0 && v < kItemTypeCount ? kNames[static_cast<size_t>(v)] : std::string_view{};
}

// Names are tried first, then the whole text as a decimal: "8" gives d6_q3, while "8x" fails
// because parsing stops before the end, and "54" and "-1" fail the range test, so kNoItemType
// can't be read from text.
std::optional<ItemType> ParseItemType(std::string_view text) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == text) return static_cast<ItemType>(i);
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0 || value >= kItemTypeCount) return std::nullopt;
    return static_cast<ItemType>(value);
}

void RegisterItemTypeEnum(engine::TypeRegistry& registry) {
    std::vector<std::pair<std::string, int>> values;
    for (size_t i = 0; i < kNames.size(); ++i) values.emplace_back(std::string(kNames[i]), static_cast<int>(i));
    registry.RegisterEnum<ItemType>("ItemType", std::move(values));
}

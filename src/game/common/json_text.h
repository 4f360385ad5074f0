// The game's own JSON text form for the files it writes: compact, members in record order, every
// character outside printable ASCII as \uXXXX with upper-case hex digits (surrogate pairs above
// U+FFFF), UTF-8 with a byte-order mark. Reading accepts the text with or without the mark.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace game {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The compact text of `value` (an ordered_json keeps its members' order).
std::string WriteGameJson(const nlohmann::ordered_json& value);
// The same, preceded by the byte-order mark: the bytes of a file.
std::string WriteGameJsonFile(const nlohmann::ordered_json& value);
// The text without a leading byte-order mark.
std::string_view StripBom(std::string_view text);

}  // namespace game

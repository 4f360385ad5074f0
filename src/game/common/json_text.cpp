/*
 * Turns an ordered_json tree into compact ASCII text and strips a byte-order mark from text. Write
 * walks the tree recursively, appending to one string; keys and string values go through
 * WriteString, which decodes UTF-8 one code point at a time and escapes what is not printable
 * ASCII. A string that fails to decode throws out of WriteGameJson, so the caller gets no partial
 * text.
 */
#include "game/common/json_text.h"

#include <cstdio>
#include <stdexcept>
#include <nlohmann/json.hpp>

namespace game {
namespace {

void Escape(std::string& out, uint32_t unit) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "\\u%04X", unit);
    out += buf;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Invalid bytes throw: the game writes only
// text it produced or read as UTF-8.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0x80 gives 0 and is refused, as is a sequence cut off by the end
    // of the text.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) throw std::invalid_argument("text is not UTF-8");
    uint32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
    for (int k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) throw std::invalid_argument("text is not UTF-8");
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 << 6 | 0x29 =
        // 0xE9.
        cp = cp << 6 | (byte(i + k) & 0x3F);
    }
    i += len;
    return cp;
}

void WriteString(std::string& out, const std::string& s) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = NextCodePoint(s, i);
        switch (cp) {
            case '"': out += "\\\""; continue;
            case '\\': out += "\\\\"; continue;
            default: break;
        }
        if (cp >= 32 && cp <= 126) {
            out += static_cast<char>(cp);
        } else if (cp <= 0xFFFF) {
            Escape(out, cp);
        } else {
            // A surrogate pair carries 20 bits, ten in each half: U+1F600 leaves 0xF600, which
            // gives D83D and DE00.
            cp -= 0x10000;
            Escape(out, 0xD800 + (cp >> 10));
            Escape(out, 0xDC00 + (cp & 0x3FF));
        }
    }
    out += '"';
}

void Write(std::string& out, const nlohmann::ordered_json& v) {
    switch (v.type()) {
        case nlohmann::ordered_json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto& [key, value] : v.items()) {
                if (!first) out += ',';
                first = false;
                WriteString(out, key);
                out += ':';
                Write(out, value);
            }
            out += '}';
            break;
        }
        case nlohmann::ordered_json::value_t::array: {
            out += '[';
            for (size_t i = 0; i < v.size(); ++i) {
                if (i) out += ',';
                Write(out, v[i]);
            }
            out += ']';
            break;
        }
        case nlohmann::ordered_json::value_t::string: WriteString(out, v.get_ref<const std::string&>()); break;
        default: out += v.dump(); break;  // numbers, booleans, null are plain ASCII
    }
}

}  // namespace

std::string WriteGameJson(const nlohmann::ordered_json& value) {
    std::string out;
    Write(out, value);
    return out;
}

std::string WriteGameJsonFile(const nlohmann::ordered_json& value) {
    return std::string(kUtf8Bom) + WriteGameJson(value);
}

std::string_view StripBom(std::string_view text) {
    // substr clamps to the text's length, so text shorter than the mark just compares unequal. The
    // result still points into the caller's buffer.
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
    return text;
}

}  // namespace game

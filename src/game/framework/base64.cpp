#include "game/framework/base64.h"

#include <algorithm>
#include <climits>

namespace Zell::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of an alphabet character, -1 for any other.
int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Encode(const std::vector<uint8_t>& bytes) {
    if (bytes.size() > INT_MAX / 4 * 3) throw std::length_error("data too long for Base64 encoding");
    std::string text;
    text.reserve(4 * ((bytes.size() + 2) / 3));
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
        if (n > 1) group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) group |= bytes[i + 2];
        for (std::size_t k = 0; k < 4; ++k) text += k <= n ? kAlphabet[group >> (18 - 6 * k) & 63] : '=';
    }
    return text;
}

// Strict: the length a multiple of 4, only alphabet characters, '=' only as the last one or two.
// Bits beyond the last byte in a padded group are ignored.
std::vector<uint8_t> Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw Base64FormatError("Base64 text length is not a multiple of 4");
    if (text.empty()) return {};
    if (text.size() > INT_MAX) throw std::length_error("Base64 text too long");
    std::size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t dataEnd = text.size() - padding;
    for (std::size_t i = 0; i < dataEnd; ++i)
        if (Value(text[i]) < 0)
            throw Base64FormatError("Base64 text has an invalid character at offset " + std::to_string(i));

    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k)
            group = group << 6 | static_cast<uint32_t>(i + k < dataEnd ? Value(text[i + k]) : 0);
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        bytes.push_back(static_cast<uint8_t>(group >> 8));
        bytes.push_back(static_cast<uint8_t>(group));
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace Zell::Base64

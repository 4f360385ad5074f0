#include "game/framework/base64.h"

#include <climits>

#include <nettle/base64.h>

namespace Zell::Base64 {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Encode(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return {};
    if (bytes.size() > INT_MAX / 4 * 3) throw std::length_error("data too long for Base64 encoding");
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

// Nettle's decoder alone is too lenient (it skips whitespace), so the text is checked first.
std::vector<uint8_t> Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw Base64FormatError("Base64 text length is not a multiple of 4");
    if (text.empty()) return {};
    if (text.size() > INT_MAX) throw std::length_error("Base64 text too long");
    std::size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t dataEnd = text.size() - padding;
    for (std::size_t i = 0; i < dataEnd; ++i)
        if (!IsAlphabet(text[i]))
            throw Base64FormatError("Base64 text has an invalid character at offset " + std::to_string(i));

    std::vector<uint8_t> bytes(BASE64_DECODE_LENGTH(text.size()));
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::size_t decoded = bytes.size();
    if (!base64_decode_update(&ctx, &decoded, bytes.data(), text.size(), text.data()) || !base64_decode_final(&ctx))
        throw Base64FormatError("Base64 text could not be decoded");
    bytes.resize(decoded);
    return bytes;
}

}  // namespace Zell::Base64

#include "game/framework/base64.h"

#include <climits>

#include <openssl/evp.h>

namespace Zell::Base64 {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Encode(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return {};
    if (bytes.size() > INT_MAX / 4 * 3) throw std::length_error("data too long for Base64 encoding");
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // EVP_EncodeBlock adds a NUL
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

// EVP_DecodeBlock alone is too lenient: it trims whitespace, accepts '=' in the middle and
// counts the padding as zero bytes. So the text is checked first and the padding subtracted.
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

    std::vector<uint8_t> bytes(text.size() / 4 * 3);
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0) throw Base64FormatError("Base64 text could not be decoded");
    bytes.resize(static_cast<std::size_t>(decoded) - padding);
    return bytes;
}

}  // namespace Zell::Base64

// AES-128 in ECB mode with PKCS#7 padding (OpenSSL's libcrypto), the cipher of the language
// files. The key is exactly 16 bytes; any other length throws std::invalid_argument.
// Decrypt answers nothing when the data is not a whole number of blocks or the padding is wrong
// (the usual sign of a wrong key); since a wrong key still gives valid padding about once in 256
// tries, callers check what the plaintext holds as well.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Zell::AesEcb {

using Bytes = std::vector<uint8_t>;

Bytes Encrypt(const Bytes& plain, std::string_view key);
std::optional<Bytes> Decrypt(const Bytes& cipher, std::string_view key);

}  // namespace Zell::AesEcb

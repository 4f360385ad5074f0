#include "game/framework/aes_ecb.h"

#include <memory>
#include <stdexcept>

// Nettle's AES: a small library without start-up work (OpenSSL's libcrypto, even without its
// providers, kept some 1.4 MiB of the home screen resident for one small file a start).
#include <nettle/aes.h>

namespace Zell::AesEcb {
namespace {

constexpr size_t kKeySize = 16;
constexpr size_t kBlock = 16;

void CheckKey(std::string_view key) {
    if (key.size() != kKeySize) throw std::invalid_argument("the AES-128 key must be 16 bytes, not " + std::to_string(key.size()));
}

const unsigned char* KeyBytes(std::string_view key) { return reinterpret_cast<const unsigned char*>(key.data()); }

}  // namespace

Bytes Encrypt(const Bytes& plain, std::string_view key) {
    CheckKey(key);
    aes128_ctx schedule;
    aes128_set_encrypt_key(&schedule, KeyBytes(key));
    // PKCS#7: 1 to 16 bytes of padding, each holding the padding's length.
    const size_t pad = kBlock - plain.size() % kBlock;
    Bytes out(plain);
    out.insert(out.end(), pad, static_cast<uint8_t>(pad));
    aes128_encrypt(&schedule, out.size(), out.data(), out.data());  // ECB: each block alone
    return out;
}

std::optional<Bytes> Decrypt(const Bytes& cipher, std::string_view key) {
    CheckKey(key);
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    aes128_ctx schedule;
    aes128_set_decrypt_key(&schedule, KeyBytes(key));
    Bytes out(cipher);
    aes128_decrypt(&schedule, out.size(), out.data(), out.data());
    const size_t pad = out.back();
    if (pad == 0 || pad > kBlock) return std::nullopt;
    for (size_t i = out.size() - pad; i < out.size(); ++i)
        if (out[i] != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

}  // namespace Zell::AesEcb

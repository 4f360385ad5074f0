#include "game/framework/aes_ecb.h"

#include <memory>
#include <stdexcept>

// libcrypto's block cipher alone, without the EVP layer: it starts none of OpenSSL's providers,
// which would cost the game some 2 MiB of resident memory for one small file a start.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>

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
    AES_KEY schedule;
    if (AES_set_encrypt_key(KeyBytes(key), 128, &schedule) != 0) throw std::runtime_error("AES encryption failed");
    // PKCS#7: 1 to 16 bytes of padding, each holding the padding's length.
    const size_t pad = kBlock - plain.size() % kBlock;
    Bytes out(plain);
    out.insert(out.end(), pad, static_cast<uint8_t>(pad));
    for (size_t i = 0; i < out.size(); i += kBlock) AES_ecb_encrypt(&out[i], &out[i], &schedule, AES_ENCRYPT);
    return out;
}

std::optional<Bytes> Decrypt(const Bytes& cipher, std::string_view key) {
    CheckKey(key);
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    AES_KEY schedule;
    if (AES_set_decrypt_key(KeyBytes(key), 128, &schedule) != 0) return std::nullopt;
    Bytes out(cipher);
    for (size_t i = 0; i < out.size(); i += kBlock) AES_ecb_encrypt(&out[i], &out[i], &schedule, AES_DECRYPT);
    const size_t pad = out.back();
    if (pad == 0 || pad > kBlock) return std::nullopt;
    for (size_t i = out.size() - pad; i < out.size(); ++i)
        if (out[i] != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

}  // namespace Zell::AesEcb

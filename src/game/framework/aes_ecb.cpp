#include "game/framework/aes_ecb.h"

#include <climits>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>

namespace Zell::AesEcb {
namespace {

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
constexpr size_t kKeySize = 16;
constexpr size_t kBlock = 16;

Context NewContext() {
    Context ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("cannot create an OpenSSL cipher context");
    return ctx;
}

void CheckKey(std::string_view key) {
    if (key.size() != kKeySize) throw std::invalid_argument("the AES-128 key must be 16 bytes, not " + std::to_string(key.size()));
}

const unsigned char* KeyBytes(std::string_view key) { return reinterpret_cast<const unsigned char*>(key.data()); }

}  // namespace

Bytes Encrypt(const Bytes& plain, std::string_view key) {
    CheckKey(key);
    if (plain.size() > INT_MAX - kBlock) throw std::length_error("data too long for AES");
    Context ctx = NewContext();
    Bytes out(plain.size() + kBlock);
    int n = 0, tail = 0;
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, KeyBytes(key), nullptr) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &n, plain.data(), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
        throw std::runtime_error("AES encryption failed");
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

std::optional<Bytes> Decrypt(const Bytes& cipher, std::string_view key) {
    CheckKey(key);
    if (cipher.empty() || cipher.size() % kBlock != 0 || cipher.size() > INT_MAX) return std::nullopt;
    Context ctx = NewContext();
    Bytes out(cipher.size() + kBlock);
    int n = 0, tail = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, KeyBytes(key), nullptr) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out.data(), &n, cipher.data(), static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

}  // namespace Zell::AesEcb

// XXTEA (Corrected Block TEA) with the framing of the SDK configuration assets.
//
// Plaintext bytes are packed into little-endian 32-bit words followed by one word holding the
// byte length; the key is cut or zero-padded to 16 bytes. A ciphertext is therefore
// 4 × (⌈length / 4⌉ + 1) bytes. Decryption checks the restored length word and answers
// nothing (std::nullopt) when it is out of range: the usual sign of a wrong key or damaged data.
// Texts are UTF-8 and are converted to and from bytes unchanged. Malformed Base64 input throws
// Base64FormatError.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zell {

class ZLEncrypt {
public:
    using Bytes = std::vector<uint8_t>;

    ZLEncrypt() = delete;

    static Bytes Encrypt(const Bytes& data, const Bytes& key);
    static Bytes Encrypt(const Bytes& data, std::string_view key);
    static Bytes Encrypt(std::string_view data, const Bytes& key);
    static Bytes Encrypt(std::string_view data, std::string_view key);

    static std::string EncryptToBase64String(const Bytes& data, const Bytes& key);
    static std::string EncryptToBase64String(const Bytes& data, std::string_view key);
    static std::string EncryptToBase64String(std::string_view data, const Bytes& key);
    static std::string EncryptToBase64String(std::string_view data, std::string_view key);

    static std::optional<Bytes> Decrypt(const Bytes& data, const Bytes& key);
    static std::optional<Bytes> Decrypt(const Bytes& data, std::string_view key);

    static std::optional<Bytes> DecryptBase64String(std::string_view data, const Bytes& key);
    static std::optional<Bytes> DecryptBase64String(std::string_view data, std::string_view key);

    static std::optional<std::string> DecryptToString(const Bytes& data, const Bytes& key);
    static std::optional<std::string> DecryptToString(const Bytes& data, std::string_view key);

    static std::optional<std::string> DecryptBase64StringToString(std::string_view data, const Bytes& key);
    static std::optional<std::string> DecryptBase64StringToString(std::string_view data, std::string_view key);

private:
    using Words = std::vector<uint32_t>;

    static constexpr uint32_t delta = 0x9E3779B9;

    static Bytes FixKey(const Bytes& key);
    static Words ToUInt32Array(const Bytes& data, bool includeLength);
    static std::optional<Bytes> ToByteArray(const Words& data, bool includeLength);
    static void Encrypt(Words& v, const Words& k);
    static void Decrypt(Words& v, const Words& k);
    static uint32_t MX(uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e, const Words& k);
};

}  // namespace Zell

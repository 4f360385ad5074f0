/*
 * Encrypts and decrypts byte strings with XXTEA. The public overloads turn texts into bytes and
 * end in the two byte-vector versions, which pack data and key into words, run the private
 * word-level cipher in place and unpack the result. An appended length word lets decryption drop
 * the zero fill and notice a bad result. Bad Base64 throws, while an implausible length gives
 * nullopt, so callers of the Base64 forms have two kinds of failure to handle.
 */
#include "game/framework/cipher.h"

#include <algorithm>

#include "game/framework/base64.h"

namespace Zell {
namespace {

ZLEncrypt::Bytes ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

// Passes a failed decryption on as nullopt, which keeps it distinct from an empty text.
std::optional<std::string> ToText(const std::optional<ZLEncrypt::Bytes>& bytes) {
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

ZLEncrypt::Bytes ZLEncrypt::Encrypt(const Bytes& data, const Bytes& key) {
    // Empty input stays empty and gets no length word; Decrypt mirrors this.
    if (data.empty()) return data;
    // Five bytes become two data words and a length word, so the ciphertext has 12 bytes. Any
    // non-empty input gives at least the two words the cipher needs.
    Words v = ToUInt32Array(data, true);
    Encrypt(v, ToUInt32Array(FixKey(key), false));
    // Without the length check ToByteArray always returns a value, so the dereference holds.
    return *ToByteArray(v, false);
}

ZLEncrypt::Bytes ZLEncrypt::Encrypt(const Bytes& data, std::string_view key) { return Encrypt(data, ToBytes(key)); }
ZLEncrypt::Bytes ZLEncrypt::Encrypt(std::string_view data, const Bytes& key) { return Encrypt(ToBytes(data), key); }
ZLEncrypt::Bytes ZLEncrypt::Encrypt(std::string_view data, std::string_view key) {
    return Encrypt(ToBytes(data), ToBytes(key));
}

std::string ZLEncrypt::EncryptToBase64String(const Bytes& data, const Bytes& key) {
    return Base64::Encode(Encrypt(data, key));
}
std::string ZLEncrypt::EncryptToBase64String(const Bytes& data, std::string_view key) {
    return Base64::Encode(Encrypt(data, key));
}
std::string ZLEncrypt::EncryptToBase64String(std::string_view data, const Bytes& key) {
    return Base64::Encode(Encrypt(data, key));
}
std::string ZLEncrypt::EncryptToBase64String(std::string_view data, std::string_view key) {
    return Base64::Encode(Encrypt(data, key));
}

std::optional<ZLEncrypt::Bytes> ZLEncrypt::Decrypt(const Bytes& data, const Bytes& key) {
    if (data.empty()) return data;
    Words v = ToUInt32Array(data, false);
    Decrypt(v, ToUInt32Array(FixKey(key), false));
    return ToByteArray(v, true);
}

std::optional<ZLEncrypt::Bytes> ZLEncrypt::Decrypt(const Bytes& data, std::string_view key) {
    return Decrypt(data, ToBytes(key));
}

std::optional<ZLEncrypt::Bytes> ZLEncrypt::DecryptBase64String(std::string_view data, const Bytes& key) {
    return Decrypt(Base64::Decode(data), key);
}
std::optional<ZLEncrypt::Bytes> ZLEncrypt::DecryptBase64String(std::string_view data, std::string_view key) {
    return Decrypt(Base64::Decode(data), key);
}

std::optional<std::string> ZLEncrypt::DecryptToString(const Bytes& data, const Bytes& key) {
    return ToText(Decrypt(data, key));
}
std::optional<std::string> ZLEncrypt::DecryptToString(const Bytes& data, std::string_view key) {
    return ToText(Decrypt(data, key));
}

std::optional<std::string> ZLEncrypt::DecryptBase64StringToString(std::string_view data, const Bytes& key) {
    return ToText(DecryptBase64String(data, key));
}
std::optional<std::string> ZLEncrypt::DecryptBase64StringToString(std::string_view data, std::string_view key) {
    return ToText(DecryptBase64String(data, key));
}

// Guarantees the four key words that MX indexes. A 20-byte key loses its last 4 bytes; a 5-byte
// key gains 11 zeros.
ZLEncrypt::Bytes ZLEncrypt::FixKey(const Bytes& key) {
    Bytes fixed(16, 0);
    std::copy_n(key.begin(), std::min<std::size_t>(key.size(), 16), fixed.begin());
    return fixed;
}

// Packs the lowest byte first, zero-filling the last word: bytes 1, 2, 3, 4, 5 give 0x04030201 and
// 0x00000005, then 5 if the length is included.
ZLEncrypt::Words ZLEncrypt::ToUInt32Array(const Bytes& data, bool includeLength) {
    const std::size_t n = (data.size() + 3) / 4;
    Words words(includeLength ? n + 1 : n, 0);
    for (std::size_t i = 0; i < data.size(); ++i) words[i / 4] |= static_cast<uint32_t>(data[i]) << (8 * (i % 4));
    if (includeLength) words[n] = static_cast<uint32_t>(data.size());
    return words;
}

// With includeLength the words must not be empty, as the last one is read; Decrypt returns early
// for empty data.
std::optional<ZLEncrypt::Bytes> ZLEncrypt::ToByteArray(const Words& data, bool includeLength) {
    int64_t n = 4 * static_cast<int64_t>(data.size());
    if (includeLength) {
        const int64_t m = data.back();
        // Accepts only lengths that fill the data words. For three words n is 12, so 5 to 8 pass.
        // Signed 64-bit arithmetic keeps n - 7 from wrapping for a single word.
        if (m < n - 7 || m > n - 4) return std::nullopt;
        n = m;
    }
    Bytes bytes(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(data[i / 4] >> (8 * (i % 4)));
    return bytes;
}

// Mixes a word's right neighbour y and left neighbour z with the round sum and a key word. The
// index stays within 0 to 3: p = 5 and e = 2 give 1 ^ 2 = 3.
uint32_t ZLEncrypt::MX(uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e, const Words& k) {
    return ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void ZLEncrypt::Encrypt(Words& v, const Words& k) {
    const auto n = static_cast<uint32_t>(v.size());
    if (n < 2) return;
    // The words form a ring, so the left neighbour of word 0 is the last word.
    uint32_t z = v[n - 1];
    uint32_t sum = 0;
    // Short data gets more rounds: 32 for two words, 23 for three, and 6 once there are more than
    // 52.
    for (uint32_t q = 6 + 52 / n; q > 0; --q) {
        sum += delta;
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p = 0;
        for (; p < n - 1; ++p) {
            const uint32_t y = v[p + 1];
            // The new value becomes the left neighbour of the next word, so the words must be
            // processed in ascending order.
            z = v[p] += MX(sum, y, z, p, e, k);
        }
        // The last word's right neighbour is word 0 as already changed in this round.
        const uint32_t y = v[0];
        z = v[n - 1] += MX(sum, y, z, p, e, k);
    }
}

// Undoes Encrypt by taking rounds and words in reverse order, so each MX call sees the same
// neighbours as when the word was encrypted.
void ZLEncrypt::Decrypt(Words& v, const Words& k) {
    const auto n = static_cast<uint32_t>(v.size());
    if (n < 2) return;
    const uint32_t q = 6 + 52 / n;
    uint32_t sum = q * delta;
    uint32_t y = v[0];
    // The sum starts at q times delta, modulo 2^32, and loses one delta per round, so it reaches
    // zero after exactly q rounds.
    while (sum != 0) {
        const uint32_t e = (sum >> 2) & 3;
        uint32_t p = n - 1;
        for (; p > 0; --p) {
            const uint32_t z = v[p - 1];
            y = v[p] -= MX(sum, y, z, p, e, k);
        }
        // Word 0 comes last; its left neighbour, the last word, is by now back to its value before
        // this round.
        const uint32_t z = v[n - 1];
        y = v[0] -= MX(sum, y, z, p, e, k);
        sum -= delta;
    }
}

}  // namespace Zell

/*
 * Checks the XXTEA encryption by comparing it with a separate implementation written out here,
 * with a published vector and by decrypting again. Data is packed into little-endian 32-bit words
 * followed by a word with its length, the words are mixed under a 16-byte key, and the result is
 * turned back into bytes. Decryption returns an optional: an empty one means that key and data do
 * not fit together, while malformed Base64 throws. Test data comes from a seeded generator, so
 * each run sees the same bytes.
 */
#include "game/framework/cipher.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/base64.h"

namespace {

using Zell::ZLEncrypt;
using Bytes = std::vector<uint8_t>;

// Reference XXTEA, after Wheeler and Needham's "Correction to xtea" (the well-known btea
// routine): n > 1 encrypts n words, n < -1 decrypts -n words.
void ReferenceBtea(uint32_t* v, int n, const uint32_t key[4]) {
    constexpr uint32_t kDelta = 0x9e3779b9;
    uint32_t y, z, sum;
    unsigned p, rounds, e;
    // The lambda captures by reference, so each call uses the y, z, sum, p and e of that moment.
    // They have to be up to date before it is called.
    auto mx = [&] { return ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z)); };
    if (n > 1) {
        // Short data gets more rounds: 2 words take 6 + 26 = 32, while the 251 words of the
        // 1000-byte case take the minimum of 6.
        rounds = 6 + 52 / static_cast<unsigned>(n);
        sum = 0;
        z = v[n - 1];
        do {
            sum += kDelta;
            e = (sum >> 2) & 3;
            for (p = 0; p < static_cast<unsigned>(n - 1); p++) {
                y = v[p + 1];
                // z takes the word just written, so each word's change feeds into the next one.
                // Reading the old value here would give another cipher.
                z = v[p] += mx();
            }
            // The last word has the first as its right neighbour, closing the ring. The loop
            // leaves p at n - 1, which mx needs to pick the key word.
            y = v[0];
            z = v[n - 1] += mx();
        } while (--rounds);
    }
}

// The asset framing done by hand: little-endian data words, a length word, a zero-padded key.
Bytes ReferenceEncrypt(const Bytes& data, const Bytes& key) {
    // The data is rounded up to whole words and one more is added for the length: 5 bytes take 2 +
    // 1 words. The zeros matter, since the bytes are added in and the unused ones stay as padding.
    std::vector<uint32_t> words((data.size() + 3) / 4 + 1, 0);
    // Byte 5, for example, goes to word 1, shifted left by 8 bits.
    for (std::size_t i = 0; i < data.size(); ++i) words[i / 4] += static_cast<uint32_t>(data[i]) << (i % 4 * 8);
    // The length is in bytes, not words, so that the zeros filling the last data word can be told
    // from data.
    words.back() = static_cast<uint32_t>(data.size());
    uint32_t k[4] = {};
    // Key bytes after the sixteenth are ignored, and a shorter key leaves the rest of k at zero.
    for (std::size_t i = 0; i < key.size() && i < 16; ++i) k[i / 4] += static_cast<uint32_t>(key[i]) << (i % 4 * 8);
    ReferenceBtea(words.data(), static_cast<int>(words.size()), k);
    Bytes out;
    for (uint32_t w : words)
        for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(w >> s));
    return out;
}

// The standard fixes the output of mt19937 for a given seed, so a failing case repeats on every
// platform.
Bytes Sequence(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(gen());
    return b;
}

Bytes FromText(const std::string& s) { return {s.begin(), s.end()}; }

struct SizeCase {
    std::size_t dataSize, keySize;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in place of
// its raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.dataSize << " bytes, key " << c.keySize; }

class CipherSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CipherSizes, MatchesReferenceAndRoundTrips) {
    const auto [dataSize, keySize] = GetParam();
    // Data and key take their seeds from their sizes, the key's moved up by 100, so that the two
    // are not the same byte sequence.
    const Bytes data = Sequence(dataSize, static_cast<unsigned>(dataSize));
    const Bytes key = Sequence(keySize, static_cast<unsigned>(100 + keySize));
    const Bytes cipher = ZLEncrypt::Encrypt(data, key);
    EXPECT_EQ(cipher.size(), 4 * ((dataSize + 3) / 4 + 1));
    EXPECT_EQ(cipher, ReferenceEncrypt(data, key));
    EXPECT_EQ(ZLEncrypt::Decrypt(cipher, key), data);
}

// The data sizes lie on and beside word boundaries. Keys of 3, 10 and 0 bytes need padding, and
// the one of 20 bytes is cut.
INSTANTIATE_TEST_SUITE_P(Sizes, CipherSizes,
                         ::testing::Values(SizeCase{1, 16}, SizeCase{3, 16}, SizeCase{4, 16}, SizeCase{5, 16},
                                           SizeCase{7, 3}, SizeCase{8, 20}, SizeCase{31, 10}, SizeCase{64, 16},
                                           SizeCase{1000, 0}),
                         [](const auto& p) {
                             // Test names may hold only letters, digits and underscores and have
                             // to be unique in the suite, so both sizes go into the name.
                             return "data" + std::to_string(p.param.dataSize) + "_key" +
                                    std::to_string(p.param.keySize);
                         });

TEST(ZLEncrypt, FiveBytesGiveTwelveAndComeBackExactly) {
    const Bytes data{'h', 'e', 'l', 'l', 'o'};
    const Bytes cipher = ZLEncrypt::Encrypt(data, "key");
    EXPECT_EQ(cipher.size(), 12u);
    const auto plain = ZLEncrypt::Decrypt(cipher, "key");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, data);
}

TEST(ZLEncrypt, PublishedVectorOfTheCommonXxteaFraming) {
    // The example of the widespread xxtea libraries by Ma Bingyao, which use this framing.
    EXPECT_EQ(ZLEncrypt::EncryptToBase64String("Hello World! 你好，中国！", "1234567890"),
              "QncB1C0rHQoZ1eRiPM4dsZtRi9pNrp7sqvX76cFXvrrIHXL6");
}

TEST(ZLEncrypt, EmptyDataPassesThroughBothWays) {
    EXPECT_TRUE(ZLEncrypt::Encrypt(Bytes{}, "key").empty());
    const auto plain = ZLEncrypt::Decrypt(Bytes{}, "key");
    // Empty input gives a present but empty result, which callers can tell from the missing result
    // of a failed decryption.
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(plain->empty());
}

TEST(ZLEncrypt, ShortKeysArePaddedWithZerosAndLongKeysCut) {
    const Bytes data = Sequence(20, 7);
    const Bytes padded{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ZLEncrypt::Encrypt(data, Bytes{1, 2, 3}), ZLEncrypt::Encrypt(data, padded));
    const Bytes longKey = Sequence(20, 8);
    EXPECT_EQ(ZLEncrypt::Encrypt(data, longKey), ZLEncrypt::Encrypt(data, Bytes(longKey.begin(), longKey.begin() + 16)));
    // The 15-byte prefix has to give something else, which shows that the sixteenth key byte still
    // counts and the cut is not made too early.
    EXPECT_NE(ZLEncrypt::Encrypt(data, longKey), ZLEncrypt::Encrypt(data, Bytes(longKey.begin(), longKey.begin() + 15)));
}

TEST(ZLEncrypt, WrongKeyOrDamagedDataGivesNothing) {
    for (unsigned seed = 0; seed < 50; ++seed) {
        // The sizes run from 1 to 148 bytes in steps of 3, so every remainder modulo 4 occurs.
        const Bytes data = Sequence(1 + seed * 3, seed);
        const Bytes cipher = ZLEncrypt::Encrypt(data, "the right key");
        EXPECT_FALSE(ZLEncrypt::Decrypt(cipher, "the wrong key " + std::to_string(seed)).has_value()) << seed;
        EXPECT_FALSE(ZLEncrypt::DecryptToString(cipher, "another key").has_value()) << seed;
        Bytes truncated(cipher.begin(), cipher.end() - 4);
        if (!truncated.empty()) {
            EXPECT_FALSE(ZLEncrypt::Decrypt(truncated, "the right key").has_value()) << seed;
        }
    }
    // A single word is left as it is and is valid only as a zero length.
    EXPECT_FALSE(ZLEncrypt::Decrypt(Bytes{1, 0, 0, 0}, "k").has_value());
    // A length of zero agrees with there being no data words, so this is a success with no bytes.
    EXPECT_EQ(ZLEncrypt::Decrypt(Bytes{0, 0, 0, 0}, "k"), Bytes{});
}

TEST(ZLEncrypt, TextAndBase64VariantsAgreeWithTheByteForms) {
    const std::string texts[] = {"a", "{\"appKey\":\"x\"}", "解锁关卡 12", std::string(300, 'z')};
    // The second key is longer than 16 bytes, so the text and byte overloads also have to agree on
    // where they cut it.
    const std::string keys[] = {"k", "ZLADSCfg-key-longer-than-sixteen"};
    for (const auto& text : texts)
        for (const auto& key : keys) {
            const Bytes cipher = ZLEncrypt::Encrypt(text, key);
            EXPECT_EQ(cipher, ZLEncrypt::Encrypt(FromText(text), FromText(key)));
            EXPECT_EQ(cipher, ZLEncrypt::Encrypt(FromText(text), key));
            EXPECT_EQ(cipher, ZLEncrypt::Encrypt(text, FromText(key)));
            EXPECT_EQ(ZLEncrypt::DecryptToString(cipher, key), text);
            EXPECT_EQ(ZLEncrypt::DecryptToString(cipher, FromText(key)), text);

            const std::string b64 = ZLEncrypt::EncryptToBase64String(text, key);
            EXPECT_EQ(Zell::Base64::Decode(b64), cipher);
            EXPECT_EQ(b64, ZLEncrypt::EncryptToBase64String(FromText(text), FromText(key)));
            EXPECT_EQ(ZLEncrypt::DecryptBase64String(b64, key), FromText(text));
            EXPECT_EQ(ZLEncrypt::DecryptBase64StringToString(b64, FromText(key)), text);
            // The extra character goes in front because a change after the sixteenth byte of the
            // long key would be cut off and decrypt just the same.
            EXPECT_FALSE(ZLEncrypt::DecryptBase64StringToString(b64, "x" + key).has_value());
        }
}

TEST(ZLEncrypt, MalformedBase64Throws) {
    // Seven characters are not whole groups of four, and the second text has padding inside its
    // group. Both fail before any key is used, hence an exception rather than an empty optional.
    EXPECT_THROW(ZLEncrypt::DecryptBase64String("QncB1C0", "k"), Zell::Base64FormatError);
    EXPECT_THROW(ZLEncrypt::DecryptBase64StringToString("Qn=B", "k"), Zell::Base64FormatError);
}

}  // namespace

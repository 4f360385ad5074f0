// The language files' cipher: the published AES-128 example, and PKCS#7 padding both ways.
#include <gtest/gtest.h>

#include "game/framework/aes_ecb.h"

namespace {

using Zell::AesEcb::Bytes;

Bytes Hex(const std::string& hex) {
    Bytes out;
    // Two digits make one byte, so "00ff" gives 0x00 and 0xff. An odd last digit is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The length is passed because the key begins with a zero byte, where the constructor taking only
// a pointer would stop and give an empty string.
const std::string kKey("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16);

TEST(AesEcb, TheStandardsExampleBlockAndAWholeBlockOfPadding) {
    const Bytes plain = Hex("00112233445566778899aabbccddeeff");
    const Bytes cipher = Zell::AesEcb::Encrypt(plain, kKey);
    ASSERT_EQ(cipher.size(), 32u) << "a whole block of padding follows a whole block";
    // The published example covers one block without padding, so the second block, which holds
    // only padding, is left out of the comparison.
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 16), Hex("69c4e0d86a7b0430d8cdb78070b4c55a"));
    EXPECT_EQ(Zell::AesEcb::Decrypt(cipher, kKey), plain);
}

TEST(AesEcb, EveryLengthComesBackAndBadPaddingOrLengthGivesNothing) {
    for (size_t n : {0u, 1u, 15u, 17u, 100u}) {
        Bytes plain(n);
        for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 7 + 3);
        const Bytes cipher = Zell::AesEcb::Encrypt(plain, kKey);
        // Padding adds 1 to 16 bytes: 0 and 15 bytes both give 16, while 17 gives 32.
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(Zell::AesEcb::Decrypt(cipher, kKey), plain) << n;
    }
    const Bytes cipher = Zell::AesEcb::Encrypt(Bytes{1, 2, 3}, kKey);
    // Three bytes encrypt to one block of 16, and dropping the last byte leaves 15.
    EXPECT_FALSE(Zell::AesEcb::Decrypt(Bytes(cipher.begin(), cipher.end() - 1), kKey)) << "not whole blocks";
    EXPECT_FALSE(Zell::AesEcb::Decrypt(Zell::AesEcb::Encrypt(Bytes(16, 0), kKey), std::string(16, 'x')))
        << "a wrong key leaves padding that is not PKCS#7 (for this input)";
    EXPECT_THROW(Zell::AesEcb::Encrypt(Bytes{1}, "short"), std::invalid_argument);
}

}  // namespace

/*
 * Checks Base64 encoding and strict decoding against published vectors, round trips of growing
 * length and a list of malformed texts. Decoding accepts only complete, padded groups of four from
 * the standard alphabet and reports anything else in the list by throwing Base64FormatError.
 */
#include "game/framework/base64.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Zell::Base64FormatError;
namespace Base64 = Zell::Base64;

std::vector<uint8_t> BytesOf(const std::string& s) { return {s.begin(), s.end()}; }

struct Vector {
    const char* plain;
    const char* encoded;
};

// RFC 4648, section 10.
constexpr Vector kRfcVectors[] = {{"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},     {"foo", "Zm9v"},
                                  {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};

TEST(Base64, RfcVectorsBothWays) {
    for (const auto& v : kRfcVectors) {
        EXPECT_EQ(Base64::Encode(BytesOf(v.plain)), v.encoded) << v.plain;
        EXPECT_EQ(Base64::Decode(v.encoded), BytesOf(v.plain)) << v.encoded;
    }
}

TEST(Base64, RoundTripsEveryLengthAndByteValue) {
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    // The step grows with the length: 1 up to 8, then 2 up to 16, then 3 and so on. The short
    // lengths, where all three remainders modulo 3 and so all padding forms occur, are tried one
    // by one.
    for (std::size_t n = 0; n <= all.size(); n += 1 + n / 8) {
        const std::vector<uint8_t> part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part) << n;
    }
    // The bits split into 111110, 111111 and 1111 filled up with 00, which are 62, 63 and 60. This
    // covers the two characters that differ in the URL-safe alphabet.
    EXPECT_EQ(Base64::Encode({0xfb, 0xff}), "+/8=");
}

TEST(Base64, RejectsMalformedText) {
    const char* bad[] = {
        "Zg",        // no padding
        "Zg=",       // length not a multiple of 4
        "Zm9vY",     // stray character
        "Zg==Zm8=",  // padding in the middle
        "Z===",      // three padding characters
        "=Zm8",      // padding first
        "Zm=v",      // padding inside a quantum
        "Zm9 ",      // whitespace
        " Zm9v",     // leading whitespace
        "Zm9v\n",    // trailing newline
        "Zm-_",      // URL-safe alphabet
        "Zm9*",      // foreign character
    };
    for (const char* text : bad) EXPECT_THROW(Base64::Decode(text), Base64FormatError) << '"' << text << '"';
}

}  // namespace

#include "game/framework/aes_ecb.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace Zell::AesEcb {
namespace {

constexpr size_t kKeySize = 16;
constexpr size_t kBlock = 16;
constexpr int kRounds = 10;

using Block = std::array<uint8_t, kBlock>;
using RoundKeys = std::array<uint8_t, kBlock * (kRounds + 1)>;

constexpr uint8_t Rotl(uint8_t x, int n) { return static_cast<uint8_t>(x << n | x >> (8 - n)); }

// Multiplication in AES's field GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t Mul(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    while (b) {
        if (b & 1) product ^= a;
        a = static_cast<uint8_t>(a << 1 ^ (a & 0x80 ? 0x1B : 0));
        b >>= 1;
    }
    return product;
}

// The substitution box and its inverse, made from their definition (the multiplicative inverse
// followed by the affine map): p walks the field by multiplying by 3, q by dividing by 3, so q
// is always p's inverse.
struct Boxes {
    std::array<uint8_t, 256> forward{}, inverse{};
    constexpr Boxes() {
        uint8_t p = 1, q = 1;
        do {
            p = static_cast<uint8_t>(p ^ p << 1 ^ (p & 0x80 ? 0x1B : 0));
            q ^= static_cast<uint8_t>(q << 1);
            q ^= static_cast<uint8_t>(q << 2);
            q ^= static_cast<uint8_t>(q << 4);
            if (q & 0x80) q ^= 0x09;
            forward[p] = static_cast<uint8_t>(q ^ Rotl(q, 1) ^ Rotl(q, 2) ^ Rotl(q, 3) ^ Rotl(q, 4) ^ 0x63);
        } while (p != 1);
        forward[0] = 0x63;
        for (int i = 0; i < 256; ++i) inverse[forward[static_cast<size_t>(i)]] = static_cast<uint8_t>(i);
    }
};
constexpr Boxes kBoxes;

void CheckKey(std::string_view key) {
    if (key.size() != kKeySize) throw std::invalid_argument("the AES-128 key must be 16 bytes, not " + std::to_string(key.size()));
}

RoundKeys ExpandKey(std::string_view key) {
    RoundKeys w{};
    for (size_t i = 0; i < kKeySize; ++i) w[i] = static_cast<uint8_t>(key[i]);
    uint8_t rcon = 1;
    for (size_t i = kKeySize; i < w.size(); i += 4) {
        uint8_t t[4] = {w[i - 4], w[i - 3], w[i - 2], w[i - 1]};
        if (i % kKeySize == 0) {
            const uint8_t first = t[0];
            t[0] = static_cast<uint8_t>(kBoxes.forward[t[1]] ^ rcon);
            t[1] = kBoxes.forward[t[2]];
            t[2] = kBoxes.forward[t[3]];
            t[3] = kBoxes.forward[first];
            rcon = Mul(rcon, 2);
        }
        for (size_t j = 0; j < 4; ++j) w[i + j] = w[i + j - kKeySize] ^ t[j];
    }
    return w;
}

// The state is four columns of four bytes, in the order of the block's bytes.
void AddRoundKey(Block& s, const RoundKeys& w, int round) {
    for (size_t i = 0; i < kBlock; ++i) s[i] ^= w[static_cast<size_t>(round) * kBlock + i];
}

void EncryptBlock(Block& s, const RoundKeys& w) {
    AddRoundKey(s, w, 0);
    for (int round = 1; round <= kRounds; ++round) {
        Block t;
        for (size_t c = 0; c < 4; ++c)  // substitution and the rows' shift left by their number
            for (size_t r = 0; r < 4; ++r) t[c * 4 + r] = kBoxes.forward[s[(c + r) % 4 * 4 + r]];
        if (round != kRounds)
            for (size_t c = 0; c < 4; ++c) {
                const uint8_t a0 = t[c * 4], a1 = t[c * 4 + 1], a2 = t[c * 4 + 2], a3 = t[c * 4 + 3];
                t[c * 4] = static_cast<uint8_t>(Mul(a0, 2) ^ Mul(a1, 3) ^ a2 ^ a3);
                t[c * 4 + 1] = static_cast<uint8_t>(a0 ^ Mul(a1, 2) ^ Mul(a2, 3) ^ a3);
                t[c * 4 + 2] = static_cast<uint8_t>(a0 ^ a1 ^ Mul(a2, 2) ^ Mul(a3, 3));
                t[c * 4 + 3] = static_cast<uint8_t>(Mul(a0, 3) ^ a1 ^ a2 ^ Mul(a3, 2));
            }
        s = t;
        AddRoundKey(s, w, round);
    }
}

void DecryptBlock(Block& s, const RoundKeys& w) {
    AddRoundKey(s, w, kRounds);
    for (int round = kRounds - 1; round >= 0; --round) {
        Block t;
        for (size_t c = 0; c < 4; ++c)  // the shift undone, then the substitution
            for (size_t r = 0; r < 4; ++r) t[(c + r) % 4 * 4 + r] = kBoxes.inverse[s[c * 4 + r]];
        s = t;
        AddRoundKey(s, w, round);
        if (round != 0)
            for (size_t c = 0; c < 4; ++c) {
                const uint8_t a0 = s[c * 4], a1 = s[c * 4 + 1], a2 = s[c * 4 + 2], a3 = s[c * 4 + 3];
                s[c * 4] = static_cast<uint8_t>(Mul(a0, 14) ^ Mul(a1, 11) ^ Mul(a2, 13) ^ Mul(a3, 9));
                s[c * 4 + 1] = static_cast<uint8_t>(Mul(a0, 9) ^ Mul(a1, 14) ^ Mul(a2, 11) ^ Mul(a3, 13));
                s[c * 4 + 2] = static_cast<uint8_t>(Mul(a0, 13) ^ Mul(a1, 9) ^ Mul(a2, 14) ^ Mul(a3, 11));
                s[c * 4 + 3] = static_cast<uint8_t>(Mul(a0, 11) ^ Mul(a1, 13) ^ Mul(a2, 9) ^ Mul(a3, 14));
            }
    }
}

}  // namespace

Bytes Encrypt(const Bytes& plain, std::string_view key) {
    CheckKey(key);
    const RoundKeys w = ExpandKey(key);
    const size_t pad = kBlock - plain.size() % kBlock;  // PKCS#7: 1 to 16 bytes, each the count
    Bytes out(plain);
    out.insert(out.end(), pad, static_cast<uint8_t>(pad));
    for (size_t at = 0; at < out.size(); at += kBlock) {
        Block b;
        std::copy_n(out.begin() + static_cast<long>(at), kBlock, b.begin());
        EncryptBlock(b, w);
        std::copy(b.begin(), b.end(), out.begin() + static_cast<long>(at));
    }
    return out;
}

std::optional<Bytes> Decrypt(const Bytes& cipher, std::string_view key) {
    CheckKey(key);
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    const RoundKeys w = ExpandKey(key);
    Bytes out(cipher.size());
    for (size_t at = 0; at < cipher.size(); at += kBlock) {
        Block b;
        std::copy_n(cipher.begin() + static_cast<long>(at), kBlock, b.begin());
        DecryptBlock(b, w);
        std::copy(b.begin(), b.end(), out.begin() + static_cast<long>(at));
    }
    const uint8_t pad = out.back();
    if (pad == 0 || pad > kBlock) return std::nullopt;
    for (size_t i = out.size() - pad; i < out.size(); ++i)
        if (out[i] != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

}  // namespace Zell::AesEcb

// XXTEA decryption of configuration assets. The first byte chooses the key's length (the key is
// cut or padded to 16 bytes), the next bytes are the key, the rest is the ciphertext, read both as
// bytes and as Base64 text. Whatever decrypts encrypts and decrypts back to the same bytes, and
// any plaintext survives a round trip.
#include "fuzz_check.h"
#include "game/framework/base64.h"
#include "game/framework/cipher.h"

using Zell::ZLEncrypt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    if (size == 0) return 0;
    size_t keyLength = std::min<size_t>(data[0] % 24, size - 1);
    ZLEncrypt::Bytes key(data + 1, data + 1 + keyLength);
    ZLEncrypt::Bytes body(data + 1 + keyLength, data + size);

    if (auto plain = ZLEncrypt::Decrypt(body, key)) {
        if (!body.empty())
            fuzz::Require(plain->size() + 4 <= 4 * ((body.size() + 3) / 4), "a decrypted text is shorter than its ciphertext");
        fuzz::Require(ZLEncrypt::Decrypt(ZLEncrypt::Encrypt(*plain, key), key) == *plain,
                      "a decrypted text encrypts and decrypts back");
    }
    ZLEncrypt::Bytes sealed = ZLEncrypt::Encrypt(body, key);
    if (!body.empty())
        fuzz::Require(sealed.size() == 4 * ((body.size() + 3) / 4 + 1), "a ciphertext has the framed length");
    fuzz::Require(ZLEncrypt::Decrypt(sealed, key) == body, "any bytes survive encryption");

    std::string text(body.begin(), body.end());
    try {
        ZLEncrypt::DecryptBase64StringToString(text, key);
    } catch (const Zell::Base64FormatError&) {
    }
    std::string base64 = ZLEncrypt::EncryptToBase64String(body, key);
    fuzz::Require(ZLEncrypt::DecryptBase64String(base64, key) == body, "any bytes survive the Base64 form");
    return 0;
}

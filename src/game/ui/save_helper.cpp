/*
 * Turns a protected text into JSON in three stages: Base64 decoding, decryption with the build's
 * key, then parsing. A missing file gives an empty optional, while a failure in any stage throws
 * ProtectedTextError, so callers can tell absent from damaged.
 */
#include "game/ui/save_helper.h"

#include "game/save/io_utility.h"
#include "game/framework/aes_ecb.h"
#include "game/framework/base64.h"

#ifndef LR_LANGUAGE_KEY
#error "LR_LANGUAGE_KEY (the language-file key) is set by the build"
#endif

std::string_view SaveHelper::Key() { return LR_LANGUAGE_KEY; }

std::optional<nlohmann::json> SaveHelper::ReadData(const std::string& str, bool isFile) {
    std::string text = str;
    if (isFile) {
        std::optional<std::string> file = IOUtility::ReadAllText(str);
        if (!file) return std::nullopt;
        text = *file;
    }
    std::vector<uint8_t> cipher;
    try {
        cipher = Zell::Base64::Decode(text);
    } catch (const Zell::Base64FormatError& e) {
        throw ProtectedTextError(std::string("not Base64 (") + e.what() + ")");
    }
    std::optional<std::vector<uint8_t>> plain = Zell::AesEcb::Decrypt(cipher, Key());
    if (!plain) throw ProtectedTextError("does not decrypt (wrong key, bad padding or cut short)");
    // The last argument turns parse exceptions off: bad JSON comes back as a discarded value and
    // is reported like the other failures.
    nlohmann::json data = nlohmann::json::parse(plain->begin(), plain->end(), nullptr, false);
    if (data.is_discarded()) throw ProtectedTextError("decrypts to something that is not UTF-8 JSON (wrong key?)");
    return data;
}

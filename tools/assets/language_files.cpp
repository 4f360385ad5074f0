// encrypt-lang and decrypt-lang: the game's protected language files. A language file is the
// Base64 text (standard alphabet, padded, no line breaks) of the AES-128-ECB ciphertext (PKCS#7
// padding) of the UTF-8 JSON {"LanguageType": "...", "LanguageData": {"key": "text", ...}}, under
// the 16-character language-file key. The same as
//     openssl enc -aes-128-ecb -K <key as hex> -base64 -A
// encrypt-lang checks the JSON first, and with --face F that every text's characters are in
// that Noto Sans CJK face, or with --font FILE in that font file (the game's own subset face), so
// a text the game could not draw fails the build.
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>
#include <vector>

#include "commands.h"
#include "config_cipher_args.h"
#include "file_io.h"
#include "font_face.h"
#include "game/framework/aes_ecb.h"
#include "game/framework/base64.h"

namespace assets {
namespace {

// Throws std::runtime_error naming the file and the place of the first problem.
void CheckLanguageJson(const std::vector<uint8_t>& bytes, const std::string& file, TTF_Font* face) {
    nlohmann::json data = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (data.is_discarded()) throw std::runtime_error(file + ": not JSON");
    if (!data.is_object() || !data.contains("LanguageType") || !data["LanguageType"].is_string())
        throw std::runtime_error(file + ": expected an object with a string \"LanguageType\"");
    if (!data.contains("LanguageData") || !data["LanguageData"].is_object())
        throw std::runtime_error(file + " at /LanguageData: expected an object of texts");
    for (auto& [key, text] : data["LanguageData"].items()) {
        if (!text.is_string()) throw std::runtime_error(file + " at /LanguageData/" + key + ": expected a string");
        if (!face) continue;
        std::vector<std::string> missing = MissingGlyphs(face, text.get<std::string>());
        if (!missing.empty())
            throw std::runtime_error(file + " at /LanguageData/" + key + ": the face lacks " + missing.front());
    }
}

// Takes "--face F" and "--font FILE" out of the arguments.
std::vector<std::string_view> TakeFace(std::span<const std::string_view> args, std::string& face, std::string& fontFile) {
    std::vector<std::string_view> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--face" && i + 1 < args.size())
            face = std::string(args[++i]);
        else if (args[i] == "--font" && i + 1 < args.size())
            fontFile = std::string(args[++i]);
        else
            rest.push_back(args[i]);
    }
    return rest;
}

}  // namespace

int EncryptLang(std::span<const std::string_view> args) {
    std::string face, fontFile;
    const std::vector<std::string_view> rest = TakeFace(args, face, fontFile);
    const auto parsed = ParseConfigCipherArgs("encrypt-lang", rest);
    if (!parsed) return kExitUsage;
    try {
        const std::vector<uint8_t> plain = ReadFileBytes(parsed->in);
        FontPtr font(nullptr, TTF_CloseFont);
        if (!fontFile.empty())
            font = OpenFontFile(fontFile, 32);
        else if (!face.empty())
            font = OpenCjkFace(face, 32, false);
        CheckLanguageJson(plain, parsed->in, font.get());
        const std::string text = Zell::Base64::Encode(Zell::AesEcb::Encrypt(plain, parsed->key));
        WriteFileBytes(parsed->out, std::vector<uint8_t>(text.begin(), text.end()));
    } catch (const std::exception& error) {
        std::cerr << "lockedrooms-assets encrypt-lang: " << error.what() << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

int DecryptLang(std::span<const std::string_view> args) {
    const auto parsed = ParseConfigCipherArgs("decrypt-lang", args);
    if (!parsed) return kExitUsage;
    try {
        const std::vector<uint8_t> text = ReadFileBytes(parsed->in);
        std::vector<uint8_t> cipher;
        try {
            cipher = Zell::Base64::Decode(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        } catch (const Zell::Base64FormatError& e) {
            throw std::runtime_error(parsed->in + ": not Base64 (" + e.what() + ")");
        }
        const auto plain = Zell::AesEcb::Decrypt(cipher, parsed->key);
        if (!plain) throw std::runtime_error(parsed->in + " does not decrypt with this key (wrong key or damaged file)");
        CheckLanguageJson(*plain, parsed->in, nullptr);
        WriteFileBytes(parsed->out, *plain);
    } catch (const std::exception& error) {
        std::cerr << "lockedrooms-assets decrypt-lang: " << error.what() << "; nothing written\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace assets

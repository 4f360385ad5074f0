// Protected texts: Base64 of AES-128-ECB (PKCS#7) ciphertext of UTF-8 JSON, the form of the
// language files. The key is the build's language-file key (the CMake cache variable
// LR_LANGUAGE_KEY, 16 characters), the same one the asset tool's encrypt-lang is given.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

// A protected text that does not decode; the message says what is wrong (bad Base64, wrong key
// or padding, not UTF-8 JSON).
struct ProtectedTextError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SaveHelper {
public:
    // Decrypts `str` and reads the JSON inside. With `isFile` the text is read from the file at
    // path `str` instead, and a missing file answers nothing. Throws ProtectedTextError.
    static std::optional<nlohmann::json> ReadData(const std::string& str, bool isFile);
    // The build's language-file key.
    static std::string_view Key();
};

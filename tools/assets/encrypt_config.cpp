// encrypt-config: enciphers an SDK configuration asset with ZLEncrypt; the output is the raw
// ciphertext bytes, as the game reads them.
#include <exception>
#include <iostream>

#include "commands.h"
#include "config_cipher_args.h"
#include "file_io.h"
#include "game/framework/cipher.h"

namespace assets {

int EncryptConfig(std::span<const std::string_view> args) {
    const auto parsed = ParseConfigCipherArgs("encrypt-config", args);
    if (!parsed) return kExitUsage;
    try {
        WriteFileBytes(parsed->out, Zell::ZLEncrypt::Encrypt(ReadFileBytes(parsed->in), parsed->key));
    } catch (const std::exception& error) {
        std::cerr << "lockedrooms-assets encrypt-config: " << error.what() << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace assets

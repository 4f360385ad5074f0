// decrypt-config: deciphers an SDK configuration asset. A ciphertext that does not decrypt
// under the key is reported and nothing is written.
#include <exception>
#include <iostream>

#include "commands.h"
#include "config_cipher_args.h"
#include "file_io.h"
#include "game/framework/cipher.h"

namespace assets {

int DecryptConfig(std::span<const std::string_view> args) {
    const auto parsed = ParseConfigCipherArgs("decrypt-config", args);
    if (!parsed) return kExitUsage;
    try {
        const auto plain = Zell::ZLEncrypt::Decrypt(ReadFileBytes(parsed->in), parsed->key);
        if (!plain) {
            std::cerr << "lockedrooms-assets decrypt-config: " << parsed->in
                      << " does not decrypt with this key (wrong key or damaged file); nothing written\n";
            return kExitFailure;
        }
        WriteFileBytes(parsed->out, *plain);
    } catch (const std::exception& error) {
        std::cerr << "lockedrooms-assets decrypt-config: " << error.what() << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace assets

// The arguments shared by encrypt-config and decrypt-config: --key KEY IN OUT.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace assets {

struct ConfigCipherArgs {
    std::string key;
    std::string in;
    std::string out;
};

// Prints what is wrong and the usage of `command` to standard error when the arguments do not fit.
std::optional<ConfigCipherArgs> ParseConfigCipherArgs(std::string_view command, std::span<const std::string_view> args);

}  // namespace assets

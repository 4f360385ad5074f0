/*
 * Gathers the options and paths of a cipher subcommand in one pass and checks them for
 * completeness afterwards, so flag and files may come in any order. Every refusal goes through one
 * helper that prints the problem and hands back an empty result.
 */
#include "config_cipher_args.h"

#include <iostream>
#include <vector>

namespace assets {
namespace {

// Returning nullopt_t lets the parser report and leave in one statement.
std::nullopt_t Fail(std::string_view command, std::string_view problem) {
    std::cerr << "lockedrooms-assets " << command << ": " << problem << "\n"
              << "usage: lockedrooms-assets " << command << " --key KEY IN OUT\n";
    return std::nullopt;
}

}  // namespace

std::optional<ConfigCipherArgs> ParseConfigCipherArgs(std::string_view command,
                                                      std::span<const std::string_view> args) {
    std::optional<std::string> key;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--key") {
            if (i + 1 == args.size()) return Fail(command, "--key needs a value");
            // The next word is taken whatever it looks like, so a key may begin with dashes; a
            // repeated --key replaces the earlier value.
            key = std::string(args[++i]);
        } else if (args[i].starts_with("--")) {
            return Fail(command, "unknown option " + std::string(args[i]));
        } else {
            paths.emplace_back(args[i]);
        }
    }
    if (!key) return Fail(command, "the key is missing");
    if (key->empty()) return Fail(command, "the key is empty");
    if (paths.size() != 2) return Fail(command, "expected an input and an output file");
    return ConfigCipherArgs{*key, paths[0], paths[1]};
}

}  // namespace assets

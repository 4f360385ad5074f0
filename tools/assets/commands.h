// The subcommands of lockedrooms-assets. Each takes the arguments after its name and returns
// the process's exit status; it prints its own errors to standard error.
//
// To add one: write it in a file of its own, declare it here and list it in main.cpp's table.
#pragma once

#include <span>
#include <string_view>

namespace assets {

// Exit statuses shared by every subcommand.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int EncryptConfig(std::span<const std::string_view> args);
int DecryptConfig(std::span<const std::string_view> args);
int PackSheet(std::span<const std::string_view> args);
int EncryptLang(std::span<const std::string_view> args);
int DecryptLang(std::span<const std::string_view> args);
int SynthSound(std::span<const std::string_view> args);
int RenderIcon(std::span<const std::string_view> args);

}  // namespace assets

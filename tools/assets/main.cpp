// lockedrooms-assets: prepares the game's built-in assets. Usage: lockedrooms-assets COMMAND ARGS...
#include <array>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "commands.h"

namespace {

// One row of the dispatch table; run receives the words after the subcommand's name and its result
// becomes the process's exit status.
struct Command {
    std::string_view name;
    std::string_view usage;
    int (*run)(std::span<const std::string_view> args);
};

// Both the lookup in main and the listing in Usage walk this table, so one row serves both. The
// first matching name wins, so names must differ.
constexpr std::array kCommands{
    Command{"encrypt-config", "--key KEY IN OUT   encipher an SDK configuration asset", &assets::EncryptConfig},
    Command{"decrypt-config", "--key KEY IN OUT   decipher an SDK configuration asset", &assets::DecryptConfig},
    Command{"pack-sheet",
            "[--scale S] OUT SPRITE.svg|SPRITE.text.json...   render sprites into OUT.png + OUT.sheet.json",
            &assets::PackSheet},
    Command{"encrypt-lang", "--key KEY [--face F | --font FILE] IN.json OUT   protect a language file (AES-128-ECB, Base64)",
            &assets::EncryptLang},
    Command{"decrypt-lang", "--key KEY IN OUT.json   read a protected language file back", &assets::DecryptLang},
    Command{"synth-sound", "IN.sound.json OUT.wav   render a sound description into a 44.1 kHz 16-bit WAV",
            &assets::SynthSound},
    Command{"render-icon", "IN.svg SIZE OUT.png   draw a square SVG as a SIZE x SIZE PNG (the desktop icon)",
            &assets::RenderIcon},
};

// Returns the usage status so that main can end with it, whether the command is absent or unknown.
int Usage() {
    std::cerr << "usage: lockedrooms-assets COMMAND ARGS...\ncommands:\n";
    for (const auto& command : kCommands) std::cerr << "  " << command.name << " " << command.usage << "\n";
    return assets::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string_view name = argv[1];
    // With no words after the command the range is empty. The views point into argv, which lasts
    // as long as the process, and the vector outlives the call that receives it as a span.
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    for (const auto& command : kCommands)
        if (command.name == name) return command.run(args);
    std::cerr << "lockedrooms-assets: unknown command " << name << "\n";
    return Usage();
}

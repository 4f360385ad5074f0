// synth-sound: renders a sound description (*.sound.json, see sound_synth.h) into a WAV file.
#include <exception>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "file_io.h"
#include "sound_synth.h"

namespace assets {

// A wrong argument count returns kExitUsage; anything thrown while reading, parsing, rendering or
// writing ends in the one catch below.
int SynthSound(std::span<const std::string_view> args) {
    if (args.size() != 2) {
        std::cerr << "usage: lockedrooms-assets synth-sound IN.sound.json OUT.wav\n";
        return kExitUsage;
    }
    const std::string in(args[0]);
    try {
        const auto bytes = ReadFileBytes(in);
        const auto description = nlohmann::json::parse(bytes.begin(), bytes.end());
        // Rendering and encoding finish before WriteFileBytes is entered, so a description that
        // fails to render leaves the output path untouched.
        WriteFileBytes(std::string(args[1]), EncodeWav(RenderSound(description)));
    } catch (const std::exception& error) {
        std::cerr << "lockedrooms-assets synth-sound: " << in << ": " << error.what() << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace assets

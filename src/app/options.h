// The command line of build/lockedrooms.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool headless = false;
    std::optional<long> frames;     // run this many frames, then exit 0
    std::optional<double> seconds;  // run this much game time, then exit 0
    std::string scene;              // start scene; empty: the game's own
    std::optional<std::string> dataDir;
    std::optional<std::string> language;  // engine language name ("Japanese", "ChineseTraditional" ...)
    int windowWidth = 540, windowHeight = 960;
    bool windowSizeGiven = false;
    std::optional<std::string> screenshot;  // PNG written after the last frame
    std::optional<std::string> walkthrough;
    std::vector<std::string> assetRoots;  // extra resource roots (tests)
    std::string channel;                  // store channel the desktop plug-in reports; empty: none
    bool adsFill = true;                  // the desktop ads load (--ads fill) or fail to (--ads fail)
    // Screen insets in pixels (left, top, right, bottom) that the platform reports as not safe,
    // as a notch would be.
    std::optional<std::array<int, 4>> safeAreaInsets;
};

// Parses the arguments (without the program name). Throws std::invalid_argument with a message
// for the user on a bad command line; "--help" answers std::nullopt after printing the usage.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app

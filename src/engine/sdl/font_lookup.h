// Finds the face of the Noto Sans CJK collection that suits a language, through fontconfig.
// Shared Han characters are drawn differently in each region, so the face follows the game's
// language: Japanese, Korean, Simplified Chinese, Traditional Chinese.
#pragma once

#include <stdexcept>
#include <string>

namespace engine::sdl {

struct FontFace {
    std::string file;
    int index = 0;  // face in the collection
};

// No CJK font is installed.
struct FontNotFound : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The collection's family for an engine language name: "Noto Sans CJK JP" for Japanese,
// "... KR" for Korean, "... TC" for ChineseTraditional, "... SC" for Chinese and
// ChineseSimplified, and the Japanese face (whose Latin is the same in every face) otherwise.
std::string CjkFamilyFor(const std::string& language);

// The file and face index of that family; throws FontNotFound naming the package to install.
FontFace FindCjkFont(const std::string& language);

}  // namespace engine::sdl

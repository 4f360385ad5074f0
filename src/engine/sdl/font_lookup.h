// Finds the face of the Noto Sans CJK collection that suits a language, through fontconfig (a
// library of its own, lr_font_lookup, which the asset tool links as well).
// Shared Han characters are drawn differently in each region, so the face follows the game's
// language: Japanese, Korean, Simplified Chinese, Traditional Chinese.
#pragma once

#include <optional>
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

// The installed face of `family` (upright, regular or bold), or nothing when fontconfig knows no
// font of that family. Throws FontNotFound when fontconfig cannot start. The asset tool finds the
// faces it draws text sprites with through it too.
std::optional<FontFace> MatchFontFamily(const std::string& family, bool bold);

}  // namespace engine::sdl

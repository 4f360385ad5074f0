// The game's own faces, shipped among its resources (Fonts/, cut at build time to the characters
// of its texts): the Noto Sans CJK regional faces and the Japanese face's Latin characters. Shared
// Han characters are drawn differently in each region, so the face follows the game's language.
// No font service is asked: a machine (or a phone) without any installed font draws the same text.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::sdl {

struct FontFace {
    std::string file;  // opened through SDL_RWops (on Android, from the package's assets)
    int index = 0;     // face in the file
};

// A face the resources do not hold.
struct FontNotFound : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The resource path of the face for an engine language name: "Fonts/NotoSansCJK-JP.otf" for
// Japanese, "...-KR" for Korean, "...-HK" for ChineseTraditional, "...-SC" for Chinese and
// ChineseSimplified, and the Latin face "Fonts/NotoSansCJK-Latin.otf" otherwise (English texts).
std::string FaceFileFor(const std::string& language);

// The resource roots the faces are looked for under when a program names none: an installed
// program's (DIR/games -> DIR/share/games/lockedrooms/Resources), then the build tree's generated resources.
std::vector<std::string> DefaultFontRoots();

// The face for the language under the first of `roots` that holds it ("" stands for the
// platform's own assets: relative paths, which SDL reads from an Android package); no roots means
// DefaultFontRoots(). Throws FontNotFound naming the face and the folders looked in.
FontFace FindFace(const std::string& language, const std::vector<std::string>& roots = {});

}  // namespace engine::sdl

// The Noto Sans CJK faces the game's texts are drawn in, for rendering text sprites and for
// checking that every character of a text is in its face (a collection's face or a face file).
#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

namespace assets {

using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

// Opens the face "SC", "HK", "TC", "JP" or "KR" of the Noto Sans CJK collections the build found
// (LR_NOTO_CJK_DIR, package fonts-noto-cjk) at a pixel size. Throws std::runtime_error when the
// face is unknown or cannot be opened.
FontPtr OpenCjkFace(const std::string& face, int size, bool bold);
// Opens a font file (its first face), such as one of the game's subset faces; throws
// std::runtime_error naming the file when it cannot.
FontPtr OpenFontFile(const std::string& file, int size);
// The Noto family name of a face ("Noto Sans CJK SC").
std::string CjkFamily(const std::string& face);
// The characters of the UTF-8 text that the font has no glyph for, as "U+1F600 (😀)". Throws
// std::runtime_error for text that is not UTF-8.
std::vector<std::string> MissingGlyphs(TTF_Font* font, const std::string& utf8);
// The code points of UTF-8 text; throws std::runtime_error when it is not UTF-8.
std::vector<char32_t> DecodeUtf8(const std::string& utf8);

}  // namespace assets

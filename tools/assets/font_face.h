// The Noto Sans CJK faces the game's texts are drawn in, for rendering text sprites and for
// checking that every character of a text is in its face.
#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

namespace assets {

using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

// Opens the face "SC", "HK", "TC", "JP" or "KR" of Noto Sans CJK at a pixel size. Throws
// std::runtime_error when the face is unknown or not installed (package fonts-noto-cjk).
FontPtr OpenCjkFace(const std::string& face, int size, bool bold);
// The Noto family name of a face ("Noto Sans CJK SC").
std::string CjkFamily(const std::string& face);
// The characters of the UTF-8 text that the font has no glyph for, as "U+1F600 (😀)". Throws
// std::runtime_error for text that is not UTF-8.
std::vector<std::string> MissingGlyphs(TTF_Font* font, const std::string& utf8);
// The code points of UTF-8 text; throws std::runtime_error when it is not UTF-8.
std::vector<char32_t> DecodeUtf8(const std::string& utf8);

}  // namespace assets

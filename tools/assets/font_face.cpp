/*
 * Opens fonts through SDL_ttf, starting that library on first use, and finds the characters of a
 * text that a font cannot draw. The coverage check decodes the text to code points, asks the font
 * about each one and cuts the matching bytes out of the text for its report.
 */
#include "font_face.h"

#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>


namespace assets {
namespace {

void StartTtf() {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
}

}  // namespace

std::string CjkFamily(const std::string& face) {
    static const std::set<std::string> faces = {"SC", "HK", "TC", "JP", "KR"};
    if (!faces.count(face)) throw std::runtime_error("unknown face \"" + face + "\" (SC, HK, TC, JP or KR)");
    return "Noto Sans CJK " + face;
}

// The face's index in the Noto Sans CJK collections (the same in the regular and the bold one).
int CjkIndex(const std::string& face) {
    // Called only for its check: an unknown face gets the readable message here instead of the
    // bare out_of_range of at() below.
    CjkFamily(face);
    static const std::map<std::string, int> index = {{"JP", 0}, {"KR", 1}, {"SC", 2}, {"TC", 3}, {"HK", 4}};
    return index.at(face);
}

FontPtr OpenCjkFace(const std::string& face, int size, bool bold) {
    const int index = CjkIndex(face);
    const std::string file = std::string(LR_NOTO_CJK_DIR) + (bold ? "/NotoSansCJK-Bold.ttc" : "/NotoSansCJK-Regular.ttc");
    StartTtf();
    FontPtr font(TTF_OpenFontIndex(file.c_str(), size, index), TTF_CloseFont);
    if (!font) throw std::runtime_error("cannot open the font \"" + CjkFamily(face) + "\" in " + file + " (Debian package fonts-noto-cjk): " + TTF_GetError());
    return font;
}

FontPtr OpenFontFile(const std::string& file, int size) {
    StartTtf();
    FontPtr font(TTF_OpenFont(file.c_str(), size), TTF_CloseFont);
    if (!font) throw std::runtime_error("cannot open the font " + file + ": " + TTF_GetError());
    return font;
}

std::vector<char32_t> DecodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // A length of 0 marks a byte that cannot start a character. The size test must come before
        // the loop below, which reads up to len - 1 bytes further on.
        if (len == 0 || i + len > s.size()) throw std::runtime_error("the text is not UTF-8");
        char32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
        for (int k = 1; k < len; ++k) {
            unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) throw std::runtime_error("the text is not UTF-8");
            // Each continuation byte adds six bits: E4 B8 AD starts as 4, becomes 0x138 and ends
            // as 0x4E2D.
            cp = cp << 6 | (c & 0x3F);
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::vector<std::string> MissingGlyphs(TTF_Font* font, const std::string& utf8) {
    std::vector<std::string> missing;
    std::vector<char32_t> points = DecodeUtf8(utf8);
    size_t byte = 0;
    for (char32_t cp : points) {
        // The byte position has to advance in step with the code points, so the width is worked
        // out from the value: U+4E2D is below 0x10000 and takes 3 bytes.
        size_t len = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        // A line feed needs no glyph. A character missing twice is listed twice.
        if (cp != '\n' && !TTF_GlyphIsProvided32(font, cp)) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
            missing.push_back(std::string(name) + " (" + utf8.substr(byte, len) + ")");
        }
        byte += len;
    }
    return missing;
}

}  // namespace assets

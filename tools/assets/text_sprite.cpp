/*
 * Draws words onto a picture in two stages: the lines of a JSON description become one transparent
 * surface, which is then blended over an SVG background or a blank padded canvas. RenderTextSprite
 * leads: it checks the description, opens the face, has SpriteLines wrap the text and RasteriseSvg
 * make the background. SpriteLines works on code points, because wrapping needs one advance per
 * character, and goes back to UTF-8 for SDL_ttf. Font size, wrap width, padding and offset are
 * multiplied by the same scale, so the layout keeps its proportions up to rounding.
 */
#include "text_sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/ui/line_breaks.h"
#include "font_face.h"

namespace assets {
namespace {

SDL_Color ParseColor(const std::string& hex, const std::string& file) {
    if (hex.size() != 7 || hex[0] != '#') throw std::runtime_error(file + ": \"color\" is #RRGGBB, not \"" + hex + "\"");
    unsigned long v = std::stoul(hex.substr(1), nullptr, 16);
    // The casts keep the low byte of each shift: "#23303F" is 0x23303F, so red is 0x23, green is
    // 0x2330 cut to 0x30, and blue is 0x3F. Alpha is fixed at opaque.
    return SDL_Color{static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), 255};
}

// Encodes the half-open range [begin, end). Shifts bind tighter than | and &, so 0xE0 | c >> 12
// needs no brackets. U+5F00 takes the three-byte branch: 0xE0 | 5, 0x80 | 0x3C and 0x80 | 0 give
// E5 BC 80.
std::string EncodeUtf8(const std::vector<char32_t>& points, size_t begin, size_t end) {
    std::string out;
    for (size_t i = begin; i < end; ++i) {
        const char32_t c = points[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The text's lines: at its line breaks, and wrapped within `maxWidth` pixels (0: unwrapped) where
// the line-breaking rules allow, as the game wraps its own texts. Spaces ending a line are dropped.
std::vector<std::string> SpriteLines(TTF_Font* font, const std::string& text, int maxWidth) {
    const std::vector<char32_t> points = DecodeUtf8(text);
    // Runs parallel to `points`, one width per code point. Line breaks, and characters whose
    // metrics cannot be had, keep width 0.
    std::vector<float> advances(points.size(), 0.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (points[i] != U'\n' && TTF_GlyphMetrics32(font, points[i], &minx, &maxx, &miny, &maxy, &advance) == 0)
            advances[i] = static_cast<float>(advance);
    }
    // No sum of advances exceeds infinity, so without a width only the text's own breaks split it.
    const float width = maxWidth > 0 ? static_cast<float>(maxWidth) : std::numeric_limits<float>::infinity();
    std::vector<std::string> lines;
    for (const engine::LineSpan& span : engine::WrapLines(std::u32string_view(points.data(), points.size()), advances, width)) {
        // Trailing spaces would widen the rendered line and push its words off centre. A line of
        // spaces alone shrinks to an empty string, which the caller must still draw as a row.
        size_t end = span.end;
        while (end > span.begin && points[end - 1] == U' ') --end;
        lines.push_back(EncodeUtf8(points, span.begin, end));
    }
    return lines;
}

}  // namespace

SurfacePtr RasteriseSvg(const std::string& file, float scale) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return {nullptr, SDL_FreeSurface};
    // The native size first, then the scaled size.
    SDL_Surface* native = IMG_LoadSizedSVG_RW(rw, 0, 0);
    if (!native) {
        SDL_RWclose(rw);
        return {nullptr, SDL_FreeSurface};
    }
    // Rounds to the nearest pixel: 101 wide at scale 0.5 is 50.5, plus 0.5 gives 51. The floor of
    // 1 matters because a size of 0 asks the loader to choose the dimension itself.
    int w = std::max(1, static_cast<int>(native->w * scale + 0.5f)), h = std::max(1, static_cast<int>(native->h * scale + 0.5f));
    SDL_FreeSurface(native);
    // The first load has read the stream, so it must be rewound before the SVG is parsed again.
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!sized) return {nullptr, SDL_FreeSurface};
    // Callers get one pixel format whatever the loader produced. A failed conversion gives null,
    // which is returned like the other failures.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(sized, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(sized);
    return {rgba, SDL_FreeSurface};
}

SurfacePtr RenderTextSprite(const std::string& file, float scale) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file);
    // With exceptions turned off a syntax error yields a discarded value, so the message below can
    // name the file.
    nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
    if (d.is_discarded() || !d.is_object()) throw std::runtime_error(file + ": not a JSON object");
    if (!d.contains("text") || !d["text"].is_string() || !d.contains("face") || !d["face"].is_string())
        throw std::runtime_error(file + ": needs a string \"text\" and a \"face\"");
    const std::string text = d["text"];
    const int size = std::max(1, static_cast<int>(d.value("size", 48) * scale + 0.5f));
    FontPtr font = OpenCjkFace(d["face"], size, d.value("bold", false));
    // Checked before anything is drawn; the message names the first missing character only.
    if (auto missing = MissingGlyphs(font.get(), text); !missing.empty())
        throw std::runtime_error(file + ": the face " + CjkFamily(d["face"]) + " lacks " + missing.front());

    SDL_Color color = ParseColor(d.value("color", std::string("#23303F")), file);
    int maxWidth = 0;
    if (d.contains("width")) {
        if (!d["width"].is_number() || d["width"].get<float>() <= 0)
            throw std::runtime_error(file + ": \"width\" is a number of pixels above 0");
        maxWidth = std::max(1, static_cast<int>(d["width"].get<float>() * scale + 0.5f));
    }
    // The lines, each rendered alone and centred under the one before, a line skip apart.
    const std::vector<std::string> lines = SpriteLines(font.get(), text, maxWidth);
    std::vector<SurfacePtr> rendered;
    const int lineSkip = TTF_FontLineSkip(font.get());
    int wordsWidth = 0;
    for (const std::string& line : lines) {
        // An empty line is drawn as one space, so that it still yields a surface and keeps its
        // row.
        SurfacePtr surface(TTF_RenderUTF8_Blended(font.get(), line.empty() ? " " : line.c_str(), color), SDL_FreeSurface);
        if (!surface) throw std::runtime_error(file + ": cannot render the text: " + TTF_GetError());
        wordsWidth = std::max(wordsWidth, surface->w);
        rendered.push_back(std::move(surface));
    }
    // The last line counts with its full height, not its skip: three lines with a skip of 60 and a
    // height of 70 need 60 * 2 + 70 = 190.
    const int wordsHeight = lineSkip * static_cast<int>(rendered.size() - 1) + rendered.back()->h;
    SurfacePtr words(SDL_CreateRGBSurfaceWithFormat(0, wordsWidth, wordsHeight, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!words) throw std::runtime_error(file + ": " + SDL_GetError());
    SDL_FillRect(words.get(), nullptr, 0);
    for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Rect to{(wordsWidth - rendered[i]->w) / 2, lineSkip * static_cast<int>(i), rendered[i]->w, rendered[i]->h};
        // Copies colour and alpha unchanged, so the smoothed edges of the glyphs reach `words` as
        // rendered. They are blended just once, onto the canvas.
        SDL_SetSurfaceBlendMode(rendered[i].get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(rendered[i].get(), nullptr, words.get(), &to);
    }

    SurfacePtr canvas(nullptr, SDL_FreeSurface);
    if (d.contains("background")) {
        auto svg = std::filesystem::path(file).parent_path() / d["background"].get<std::string>();
        canvas = RasteriseSvg(svg.string(), scale);
        if (!canvas) throw std::runtime_error(file + ": cannot rasterise " + svg.string() + ": " + IMG_GetError());
    } else {
        // The margin is 8 pixels a side before scaling: at scale 2, words 100 wide get a canvas of
        // 100 + 2 * 16 = 132.
        const int pad = static_cast<int>(8 * scale);
        canvas.reset(SDL_CreateRGBSurfaceWithFormat(0, words->w + 2 * pad, words->h + 2 * pad, 32, SDL_PIXELFORMAT_ABGR8888));
        if (!canvas) throw std::runtime_error(file + ": " + SDL_GetError());
        SDL_FillRect(canvas.get(), nullptr, 0);
    }
    int dx = 0, dy = 0;
    // An offset that is not an array of two leaves the text centred.
    if (d.contains("offset") && d["offset"].is_array() && d["offset"].size() == 2) {
        dx = static_cast<int>(d["offset"][0].get<float>() * scale);
        dy = static_cast<int>(d["offset"][1].get<float>() * scale);
    }
    // Words larger than the canvas give a negative corner, and the blit clips what falls outside.
    SDL_Rect at{(canvas->w - words->w) / 2 + dx, (canvas->h - words->h) / 2 + dy, words->w, words->h};
    SDL_SetSurfaceBlendMode(words.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(words.get(), nullptr, canvas.get(), &at);
    return canvas;
}

}  // namespace assets

#include "text_sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "font_face.h"

namespace assets {
namespace {

SDL_Color ParseColor(const std::string& hex, const std::string& file) {
    if (hex.size() != 7 || hex[0] != '#') throw std::runtime_error(file + ": \"color\" is #RRGGBB, not \"" + hex + "\"");
    unsigned long v = std::stoul(hex.substr(1), nullptr, 16);
    return SDL_Color{static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), 255};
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
    int w = std::max(1, static_cast<int>(native->w * scale + 0.5f)), h = std::max(1, static_cast<int>(native->h * scale + 0.5f));
    SDL_FreeSurface(native);
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!sized) return {nullptr, SDL_FreeSurface};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(sized, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(sized);
    return {rgba, SDL_FreeSurface};
}

SurfacePtr RenderTextSprite(const std::string& file, float scale) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file);
    nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
    if (d.is_discarded() || !d.is_object()) throw std::runtime_error(file + ": not a JSON object");
    if (!d.contains("text") || !d["text"].is_string() || !d.contains("face") || !d["face"].is_string())
        throw std::runtime_error(file + ": needs a string \"text\" and a \"face\"");
    const std::string text = d["text"];
    const int size = std::max(1, static_cast<int>(d.value("size", 48) * scale + 0.5f));
    FontPtr font = OpenCjkFace(d["face"], size, d.value("bold", false));
    if (auto missing = MissingGlyphs(font.get(), text); !missing.empty())
        throw std::runtime_error(file + ": the face " + CjkFamily(d["face"]) + " lacks " + missing.front());

    SDL_Color color = ParseColor(d.value("color", std::string("#23303F")), file);
    SurfacePtr words(TTF_RenderUTF8_Blended(font.get(), text.c_str(), color), SDL_FreeSurface);
    if (!words) throw std::runtime_error(file + ": cannot render the text: " + TTF_GetError());

    SurfacePtr canvas(nullptr, SDL_FreeSurface);
    if (d.contains("background")) {
        auto svg = std::filesystem::path(file).parent_path() / d["background"].get<std::string>();
        canvas = RasteriseSvg(svg.string(), scale);
        if (!canvas) throw std::runtime_error(file + ": cannot rasterise " + svg.string() + ": " + IMG_GetError());
    } else {
        const int pad = static_cast<int>(8 * scale);
        canvas.reset(SDL_CreateRGBSurfaceWithFormat(0, words->w + 2 * pad, words->h + 2 * pad, 32, SDL_PIXELFORMAT_ABGR8888));
        if (!canvas) throw std::runtime_error(file + ": " + SDL_GetError());
        SDL_FillRect(canvas.get(), nullptr, 0);
    }
    int dx = 0, dy = 0;
    if (d.contains("offset") && d["offset"].is_array() && d["offset"].size() == 2) {
        dx = static_cast<int>(d["offset"][0].get<float>() * scale);
        dy = static_cast<int>(d["offset"][1].get<float>() * scale);
    }
    SDL_Rect at{(canvas->w - words->w) / 2 + dx, (canvas->h - words->h) / 2 + dy, words->w, words->h};
    SDL_SetSurfaceBlendMode(words.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(words.get(), nullptr, canvas.get(), &at);
    return canvas;
}

}  // namespace assets

// pack-sheet: rasterises SVG sprites and renders text sprites (text_sprite.h), and packs them into
// one sprite sheet: OUT.png with OUT.sheet.json naming each sprite's rectangle (the sprite's name
// is its file's name without ".svg" or ".text.json").
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands.h"
#include "text_sprite.h"

namespace assets {
namespace {

struct Piece {
    std::string name;
    SurfacePtr surface{nullptr, SDL_FreeSurface};
    int x = 0, y = 0;
};

constexpr int kPadding = 2;  // keeps neighbouring sprites from bleeding into each other when scaled
constexpr int kSheetWidth = 2048;

constexpr std::string_view kTextSuffix = ".text.json";

bool IsTextSprite(const std::string& file) { return file.ends_with(kTextSuffix); }

std::string SpriteName(const std::string& file) {
    std::string name = std::filesystem::path(file).filename().string();
    if (IsTextSprite(file)) return name.substr(0, name.size() - kTextSuffix.size());
    return std::filesystem::path(file).stem().string();
}

}  // namespace

int PackSheet(std::span<const std::string_view> args) {
    float scale = 1;
    std::vector<std::string> inputs;
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size()) {
            auto s = args[++i];
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), scale);
            if (ec != std::errc() || scale <= 0) {
                std::cerr << "lockedrooms-assets pack-sheet: bad --scale\n";
                return kExitUsage;
            }
        } else if (out.empty()) {
            out = std::string(args[i]);
        } else {
            inputs.emplace_back(args[i]);
        }
    }
    if (out.empty() || inputs.empty()) {
        std::cerr << "usage: lockedrooms-assets pack-sheet [--scale S] OUT SPRITE.svg|SPRITE.text.json...\n";
        return kExitUsage;
    }

    std::vector<Piece> pieces;
    for (auto& file : inputs) {
        Piece p;
        p.name = SpriteName(file);
        if (IsTextSprite(file)) {
            try {
                p.surface = RenderTextSprite(file, scale);
            } catch (const std::exception& e) {
                std::cerr << "lockedrooms-assets pack-sheet: " << e.what() << "\n";
                return kExitFailure;
            }
        } else {
            p.surface = RasteriseSvg(file, scale);
        }
        if (!p.surface) {
            std::cerr << "lockedrooms-assets pack-sheet: cannot rasterise " << file << ": " << IMG_GetError() << "\n";
            return kExitFailure;
        }
        pieces.push_back(std::move(p));
    }

    // Shelf packing, tallest first.
    std::vector<Piece*> order;
    for (auto& p : pieces) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](Piece* a, Piece* b) { return a->surface->h > b->surface->h; });
    int x = kPadding, y = kPadding, shelf = 0, width = 0;
    for (Piece* p : order) {
        if (x + p->surface->w + kPadding > kSheetWidth && x > kPadding) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        p->x = x;
        p->y = y;
        x += p->surface->w + kPadding;
        shelf = std::max(shelf, p->surface->h);
        width = std::max(width, x);
    }
    int height = y + shelf + kPadding;

    SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888), SDL_FreeSurface);
    if (!sheet) {
        std::cerr << "lockedrooms-assets pack-sheet: " << SDL_GetError() << "\n";
        return kExitFailure;
    }
    SDL_FillRect(sheet.get(), nullptr, 0);
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    for (auto& p : pieces) {
        SDL_SetSurfaceBlendMode(p.surface.get(), SDL_BLENDMODE_NONE);
        SDL_Rect dst{p.x, p.y, p.surface->w, p.surface->h};
        SDL_BlitSurface(p.surface.get(), nullptr, sheet.get(), &dst);
        sprites.push_back({{"name", p.name}, {"x", p.x}, {"y", p.y}, {"w", p.surface->w}, {"h", p.surface->h}});
    }
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    if (IMG_SavePNG(sheet.get(), (out + ".png").c_str()) != 0) {
        std::cerr << "lockedrooms-assets pack-sheet: cannot write " << out << ".png: " << IMG_GetError() << "\n";
        return kExitFailure;
    }
    std::ofstream json(out + ".sheet.json", std::ios::binary);
    json << nlohmann::ordered_json{{"width", width}, {"height", height}, {"sprites", sprites}}.dump(1) << "\n";
    if (!json) {
        std::cerr << "lockedrooms-assets pack-sheet: cannot write " << out << ".sheet.json\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace assets

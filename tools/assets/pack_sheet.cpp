// pack-sheet: rasterises SVG sprites and renders text sprites (text_sprite.h), and packs them into
// one sprite sheet: OUT.png with OUT.sheet.json naming each sprite's rectangle (the sprite's name
// is its file's name without ".svg" or ".text.json").
//
// The game holds a sheet's pixels only while a frame shows one of its sprites, page by page. So
// that a picture shown alone (a room's background, a close-up, one language's words) does not
// bring the rest with it, each large sprite and each text sprite gets a page of its own,
// OUT.page<N>.png (the sprite's "page" in the description); the small ones share OUT.png.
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
    bool ownPage = false;
    int page = 0, x = 0, y = 0;
};

// A sprite of at least this many pixels is worth reading on its own.
constexpr int kOwnPageArea = 256 * 256;

constexpr int kPadding = 2;  // keeps neighbouring sprites from bleeding into each other when scaled
constexpr int kSheetWidth = 2048;

constexpr std::string_view kTextSuffix = ".text.json";

bool IsTextSprite(const std::string& file) { return file.ends_with(kTextSuffix); }

std::string SpriteName(const std::string& file) {
    std::string name = std::filesystem::path(file).filename().string();
    if (IsTextSprite(file)) return name.substr(0, name.size() - kTextSuffix.size());
    return std::filesystem::path(file).stem().string();
}

// Repeats a sprite's edge pixels into the padding pixel around it, so that a renderer sampling a
// hair beyond the edge (a flipped or rotated sprite drawn as triangles) finds the edge's colour
// rather than a transparent gap. Neighbours are kPadding apart, so their repeated edges never meet.
void Extrude(SDL_Surface& sheet, const SDL_Rect& r) {
    auto at = [&](int x, int y) -> Uint32& {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(sheet.pixels) + y * sheet.pitch)[x];
    };
    for (int x = r.x; x < r.x + r.w; ++x) {
        at(x, r.y - 1) = at(x, r.y);
        at(x, r.y + r.h) = at(x, r.y + r.h - 1);
    }
    for (int y = r.y - 1; y <= r.y + r.h; ++y) {
        at(r.x - 1, y) = at(r.x, std::clamp(y, r.y, r.y + r.h - 1));
        at(r.x + r.w, y) = at(r.x + r.w - 1, std::clamp(y, r.y, r.y + r.h - 1));
    }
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
        p.ownPage = IsTextSprite(file) || p.surface->w * p.surface->h >= kOwnPageArea;
        pieces.push_back(std::move(p));
    }

    // Pages: the shared one first (when any sprite is small), then one a sprite that has its own.
    std::vector<std::vector<Piece*>> pages;
    std::vector<Piece*> shared;
    for (auto& p : pieces)
        if (!p.ownPage) shared.push_back(&p);
    if (!shared.empty()) pages.push_back(shared);
    for (auto& p : pieces)
        if (p.ownPage) pages.push_back({&p});

    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    nlohmann::ordered_json pageSizes = nlohmann::ordered_json::array();
    for (size_t page = 0; page < pages.size(); ++page) {
        // Shelf packing, tallest first.
        std::vector<Piece*> order = pages[page];
        std::stable_sort(order.begin(), order.end(), [](Piece* a, Piece* b) { return a->surface->h > b->surface->h; });
        int x = kPadding, y = kPadding, shelf = 0, width = 0;
        for (Piece* p : order) {
            if (x + p->surface->w + kPadding > kSheetWidth && x > kPadding) {
                x = kPadding;
                y += shelf + kPadding;
                shelf = 0;
            }
            p->page = static_cast<int>(page);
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
        for (Piece* p : order) {
            SDL_SetSurfaceBlendMode(p->surface.get(), SDL_BLENDMODE_NONE);
            SDL_Rect dst{p->x, p->y, p->surface->w, p->surface->h};
            SDL_BlitSurface(p->surface.get(), nullptr, sheet.get(), &dst);
            Extrude(*sheet, dst);
        }
        const std::string file = out + (page == 0 ? "" : ".page" + std::to_string(page)) + ".png";
        if (IMG_SavePNG(sheet.get(), file.c_str()) != 0) {
            std::cerr << "lockedrooms-assets pack-sheet: cannot write " << file << ": " << IMG_GetError() << "\n";
            return kExitFailure;
        }
        pageSizes.push_back({width, height});
    }
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    for (auto& p : pieces) {
        nlohmann::ordered_json s{{"name", p.name}, {"x", p.x}, {"y", p.y}, {"w", p.surface->w}, {"h", p.surface->h}};
        if (p.page != 0) s["page"] = p.page;
        sprites.push_back(std::move(s));
    }
    std::ofstream json(out + ".sheet.json", std::ios::binary);
    nlohmann::ordered_json description{{"width", pageSizes[0][0]}, {"height", pageSizes[0][1]}};
    if (pages.size() > 1) description["pages"] = pageSizes;
    description["sprites"] = sprites;
    json << description.dump(1) << "\n";
    if (!json) {
        std::cerr << "lockedrooms-assets pack-sheet: cannot write " << out << ".sheet.json\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace assets

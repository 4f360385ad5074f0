/*
 * Packs rendered glyphs into one growing picture and keeps a texture of it. Place looks a glyph up
 * by character and size, and on a miss renders it into alpha_, which holds one coverage byte per
 * pixel. Upload then copies the changed rows to the texture, so it belongs after a frame's Place
 * calls and before drawing. Cells are stored in pixels and survive Grow, but texture coordinates
 * do not; generation_ rises whenever coordinates handed out earlier stop being valid.
 */
#include "engine/sdl/glyph_atlas.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/resource_file.h"

namespace engine::sdl {
namespace {

constexpr int kAtlasWidth = GlyphAtlas::kWidth;
// Grows by doubling when a frame needs more; the home screen's words fit in 64 rows, and the
// texture (four bytes a pixel) is then a quarter of a MiB rather than one.
constexpr int kInitialHeight = 64;
// Reached from 64 rows after six doublings.
constexpr int kMaxHeight = 4096;
constexpr int kPadding = 1;  // transparent pixels between cells, so filtering never bleeds

// Keeps the four-byte conversion buffer down to a few rows instead of the whole atlas.
constexpr int kUploadRows = 16;  // rows converted to the texture's format at a time

}  // namespace

// alpha_ holds kAtlasWidth times height_ bytes from here on; Grow changes both together.
GlyphAtlas::GlyphAtlas(FontFace face) : face_(std::move(face)), alpha_(static_cast<size_t>(kAtlasWidth) * kInitialHeight, 0), height_(kInitialHeight) {
    if (!TTF_WasInit()) throw std::logic_error("GlyphAtlas needs TTF_Init first");
    FontFor(16);  // fails now, with the file named, rather than at the first text
}

void GlyphAtlas::SetFace(FontFace face) {
    // Setting the same face again costs nothing and keeps all placed glyphs.
    if (face.file == face_.file && face.index == face_.index) return;
    face_ = std::move(face);
    // Font, line metrics and glyph metrics all come from the old face; FontFor opens the new one
    // when it is next needed.
    font_.reset();
    sizes_.clear();
    metrics_.clear();
    Clear();
}

// The face is opened once; each size is set on it when needed (SDL_ttf keeps one size at a time).
TTF_Font* GlyphAtlas::FontFor(int fontSize) const {
    fontSize = std::max(fontSize, 1);
    if (!font_) {
        // The argument 1 makes SDL_ttf close the stream itself, hence release().
        font_.reset(TTF_OpenFontIndexRW(OpenResourceFile(face_.file).release(), 1, fontSize, face_.index));
        if (!font_)
            throw std::runtime_error("cannot open font " + face_.file + " face " + std::to_string(face_.index) + ": " +
                                     TTF_GetError());
        fontSize_ = fontSize;
    }
    if (fontSize != fontSize_) {
        if (TTF_SetFontSize(font_.get(), fontSize) != 0)
            throw std::runtime_error("cannot set font " + face_.file + " to size " + std::to_string(fontSize) + ": " +
                                     TTF_GetError());
        fontSize_ = fontSize;
    }
    return font_.get();
}

// Line metrics are cached per size, since reading them may mean switching the one open font to
// another size.
const GlyphAtlas::SizeMetrics& GlyphAtlas::MetricsFor(int fontSize) const {
    auto it = sizes_.find(fontSize);
    if (it != sizes_.end()) return it->second;
    TTF_Font* font = FontFor(fontSize);
    return sizes_.emplace(fontSize, SizeMetrics{TTF_FontLineSkip(font), TTF_FontAscent(font)}).first->second;
}

GlyphMetrics GlyphAtlas::Glyph(char32_t codepoint, int fontSize) const {
    auto key = std::make_pair(codepoint, fontSize);
    auto it = metrics_.find(key);
    if (it != metrics_.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    GlyphMetrics m;
    // On failure m keeps its defaults and is cached too, so the lookup is not repeated. Extents of
    // minx 1, maxx 9, miny -2, maxy 10 give width 8, height 12 and bearings 1 and 10.
    if (TTF_GlyphMetrics32(FontFor(fontSize), codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        m.advance = static_cast<float>(advance);
        m.width = static_cast<float>(std::max(0, maxx - minx));
        m.height = static_cast<float>(std::max(0, maxy - miny));
        m.bearingX = static_cast<float>(minx);
        m.bearingY = static_cast<float>(maxy);
    }
    return metrics_.emplace(key, m).first->second;
}

float GlyphAtlas::LineHeight(int fontSize) const { return static_cast<float>(MetricsFor(fontSize).lineSkip); }

float GlyphAtlas::Ascent(int fontSize) const { return static_cast<float>(MetricsFor(fontSize).ascent); }

// Glyphs fill shelves from left to right, each shelf as tall as its tallest glyph plus padding. An
// empty result means the atlas is at its full height; cells placed before stay valid. Glyphs
// without ink, such as a space, get a cell but take no room.
std::optional<GlyphCell> GlyphAtlas::Place(char32_t codepoint, int fontSize) {
    auto key = std::make_pair(codepoint, fontSize);
    auto it = cells_.find(key);
    if (it == cells_.end()) {
        GlyphMetrics m = Glyph(codepoint, fontSize);
        int w = static_cast<int>(m.width), h = static_cast<int>(m.height);
        GlyphCell cell{0, 0, w, h};
        if (w > 0 && h > 0) {
            if (w + kPadding > kAtlasWidth) return GlyphCell{};  // wider than the atlas: drawn as nothing
            if (shelfX_ + w + kPadding > kAtlasWidth) {
                shelfY_ += shelfHeight_;
                shelfX_ = 0;
                shelfHeight_ = 0;
            }
            // One doubling may not be enough for a tall glyph. Growing comes before the shelf
            // advances, so a refused glyph reserves nothing.
            while (shelfY_ + h + kPadding > height())
                if (!Grow()) return std::nullopt;
            cell.x = shelfX_;
            cell.y = shelfY_;
            shelfX_ += w + kPadding;
            shelfHeight_ = std::max(shelfHeight_, h + kPadding);

            // TTF renders the glyph in a box of the font's height with the baseline at the
            // ascent and the pen at -min(0, minx); the ink box is cut out of it.
            TTF_Font* font = FontFor(fontSize);
            SdlPtr<SDL_Surface> glyph(TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255}));
            // If rendering fails, the cell stays blank but is still recorded below, so it is not
            // tried again.
            if (glyph && glyph->format->BytesPerPixel == 4) {
                const int fromX = std::max(0, static_cast<int>(m.bearingX));
                // With an ascent of 30 and a bearing of 22, the ink starts at row 8 of the
                // rendered box.
                const int fromY = MetricsFor(fontSize).ascent - static_cast<int>(m.bearingY);
                // Only the coverage is kept: every glyph is white.
                for (int y = 0; y < h; ++y) {
                    const int sy = fromY + y;
                    // Ink rows outside the rendered surface are skipped, and the column loop stops
                    // at its right edge.
                    if (sy < 0 || sy >= glyph->h) continue;
                    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyph->pixels) + sy * glyph->pitch);
                    uint8_t* to = &alpha_[static_cast<size_t>(cell.y + y) * kAtlasWidth + static_cast<size_t>(cell.x)];
                    for (int x = 0; x < w && fromX + x < glyph->w; ++x) {
                        Uint8 r, g, b, a;
                        SDL_GetRGBA(row[fromX + x], glyph->format, &r, &g, &b, &a);
                        to[x] = a;
                    }
                }
            }
            // The changed rows form one half-open range, empty when bottom is not below top. Rows
            // 0 to 20 and 21 to 40 merge into 0 to 40.
            if (dirtyBottom_ <= dirtyTop_) {
                dirtyTop_ = cell.y;
                dirtyBottom_ = cell.y + h;
            } else {
                dirtyTop_ = std::min(dirtyTop_, cell.y);
                dirtyBottom_ = std::max(dirtyBottom_, cell.y + h);
            }
        }
        it = cells_.emplace(key, cell).first;
    }
    return it->second;
}

UvBox GlyphAtlas::TextureCoordinates(const GlyphCell& c) const {
    if (c.w == 0 || c.h == 0) return UvBox{};
    // Uses the current height, so results must be asked for again after Grow: a cell at y 32 has v
    // 0.5 in 64 rows but 0.25 in 128.
    const float W = static_cast<float>(width()), H = static_cast<float>(height());
    return UvBox{c.x / W, c.y / H, (c.x + c.w) / W, (c.y + c.h) / H};
}

bool GlyphAtlas::Grow() {
    if (height() >= kMaxHeight) return false;
    height_ *= 2;
    // The width is fixed, so the new rows are added at the end and placed glyphs keep their
    // pixels.
    alpha_.resize(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(height_), 0);
    // A texture cannot change size; the next Upload makes a new one and fills it completely.
    texture_.reset();
    ++generation_;
    return true;
}

// Forgets every placed glyph but keeps the height, the texture and the metrics, which do not
// depend on placement.
void GlyphAtlas::Clear() {
    cells_.clear();
    std::fill(alpha_.begin(), alpha_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    uploadAll_ = true;
    ++generation_;
}

SDL_Texture* GlyphAtlas::Upload(SDL_Renderer* renderer) {
    if (!texture_) {
        texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width(), height()));
        if (!texture_) throw std::runtime_error(std::string("cannot make the glyph atlas texture: ") + SDL_GetError());
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
        uploadAll_ = true;
    }
    // With nothing changed both ends are 0 and the loop does not run.
    const int top = uploadAll_ ? 0 : dirtyTop_, bottom = uploadAll_ ? height_ : dirtyBottom_;
    std::vector<Uint32> argb(static_cast<size_t>(kAtlasWidth) * kUploadRows);
    for (int y0 = top; y0 < bottom; y0 += kUploadRows) {
        // Rows 5 to 40 go up as 16, 16 and 3 rows.
        const int rows = std::min(kUploadRows, bottom - y0);
        const uint8_t* from = &alpha_[static_cast<size_t>(y0) * kAtlasWidth];
        // White with the coverage as alpha, so the vertex colour sets the text's colour: coverage
        // 0x80 becomes 0x80FFFFFF.
        for (size_t i = 0; i < static_cast<size_t>(rows) * kAtlasWidth; ++i) argb[i] = static_cast<Uint32>(from[i]) << 24 | 0xFFFFFFu;
        SDL_Rect rect{0, y0, kAtlasWidth, rows};
        SDL_UpdateTexture(texture_.get(), &rect, argb.data(), kAtlasWidth * 4);
    }
    uploadAll_ = false;
    dirtyTop_ = dirtyBottom_ = 0;
    return texture_.get();
}

}  // namespace engine::sdl

// Text for the renderer: SDL2_ttf glyphs of one font face (opened once, whatever the sizes),
// each rasterised once per size into a
// shared atlas image, so that a text draws as one textured quad per character (and mesh effects
// that move the quads move the characters). It also measures the font for the UI's layout.
//
// A glyph's box is its ink box: `bearingX` from the pen to its left edge, `bearingY` from the
// baseline up to its top edge, so the quad the UI builds from these metrics is exactly the
// atlas cell.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/platform.h"
#include "engine/sdl/font_lookup.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

// A glyph's cell in the atlas image, in pixels from its top left corner.
struct GlyphCell {
    int x = 0, y = 0, w = 0, h = 0;
};

// Texture coordinates of a glyph's cell, 0..1, v downwards.
struct UvBox {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class GlyphAtlas : public FontMetrics {
public:
    explicit GlyphAtlas(FontFace face);

    // Another face (the game's language changed): every cached glyph and size is dropped.
    void SetFace(FontFace face);
    const FontFace& face() const { return face_; }

    GlyphMetrics Glyph(char32_t codepoint, int fontSize) const override;
    float LineHeight(int fontSize) const override;
    float Ascent(int fontSize) const override;

    // Puts the glyph in the atlas if it is not there yet and answers its cell; nullopt when
    // the atlas is full (Clear it and place the frame's glyphs again). A glyph without ink
    // (a space) answers an empty cell. Placing may make the atlas taller, which changes the
    // texture coordinates of every cell: turn cells into coordinates once a frame's glyphs are
    // all placed.
    std::optional<GlyphCell> Place(char32_t codepoint, int fontSize);
    // The cell's texture coordinates in the atlas at its present size.
    UvBox TextureCoordinates(const GlyphCell& cell) const;
    // Forgets every cell (the atlas image keeps its size).
    void Clear();
    // The atlas as a texture of `renderer`, with the cells placed since the last call uploaded.
    SDL_Texture* Upload(SDL_Renderer* renderer);
    // The renderer lost its textures: the next Upload makes a new one.
    void DropTexture() { texture_.reset(); }

    // Counts the times the cells were placed anew (Clear, a bigger atlas): a picture kept from
    // before shows glyphs at cells that are gone.
    int generation() const { return generation_; }
    static constexpr int kWidth = 1024;
    int width() const { return kWidth; }
    int height() const { return height_; }

private:
    struct SizeMetrics {
        int lineSkip = 0, ascent = 0;
    };
    TTF_Font* FontFor(int fontSize) const;
    const SizeMetrics& MetricsFor(int fontSize) const;
    bool Grow();

    FontFace face_;
    mutable SdlPtr<TTF_Font> font_;  // the one opened face, at fontSize_
    mutable int fontSize_ = 0;
    mutable std::map<int, SizeMetrics> sizes_;
    mutable std::map<std::pair<char32_t, int>, GlyphMetrics> metrics_;
    std::map<std::pair<char32_t, int>, GlyphCell> cells_;
    std::vector<uint8_t> alpha_;  // the glyphs' coverage, a byte a pixel; the texture holds them white
    int height_;
    SdlPtr<SDL_Texture> texture_;
    bool uploadAll_ = true;
    int generation_ = 0;
    int dirtyTop_ = 0, dirtyBottom_ = 0;  // rows placed since the last upload
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine::sdl

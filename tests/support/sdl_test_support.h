// Helpers of the desktop backend's tests: SDL on its dummy drivers (no display, no sound card),
// pictures read back from PNG files, quads and generated image and sound files.
#pragma once

#include <filesystem>
#include <string>

#include "engine/math.h"
#include "engine/render_list.h"
#include "engine/sdl/sdl_handles.h"

namespace sdltest {

// A fresh folder under the system's temporary folder, removed with the rest when the test
// program ends.
std::filesystem::path TempDir(const std::string& name);

// A PNG read back as ARGB pixels.
class Picture {
public:
    explicit Picture(const std::string& pngFile);
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    // The pixel at x, y counted from the lower left, as the engine counts.
    engine::Color32 At(int x, int y) const;

private:
    engine::sdl::SdlPtr<SDL_Surface> surface_;
};

// Whether each channel is within `tolerance` of the expected one.
bool Near(engine::Color32 actual, engine::Color32 expected, int tolerance = 6);
std::string Describe(engine::Color32 c);

// Appends an axis-aligned quad (lower-left corner x, y, in screen pixels y-up) to the batch.
void AddQuad(engine::RenderBatch& batch, float x, float y, float w, float h, engine::Color32 color,
             engine::Rect uv = {0, 0, 1, 1});

// Writes a PNG of one colour.
void WriteSolidPng(const std::string& file, int w, int h, engine::Color32 color);
// Writes a WAV of a short tone (16-bit mono PCM).
void WriteToneWav(const std::string& file, float seconds);

}  // namespace sdltest

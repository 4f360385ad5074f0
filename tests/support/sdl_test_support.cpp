/*
 * Prepares image and sound files for tests and reads rendered pictures back for comparison. The
 * environment is set while the program's static objects are initialised, so it is in place before
 * a test body starts SDL. Folders handed out by name share one parent for each process, which goes
 * away at normal exit. Pictures are converted to one pixel format on loading, and pixel lookup
 * relies on that.
 */
#include "sdl_test_support.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace sdltest {
namespace {

// Every test of this program runs on SDL's dummy video and audio drivers.
const bool kDummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

// This process's folder under the system's temporary folder, removed when the process ends.
const std::filesystem::path& ProcessTempDir() {
    // The process id keeps test programs running at the same time out of each other's folders.
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("lr_sdl_tests_" + std::to_string(getpid()));
        ~Folder() {
            // With an error code the removal reports failure instead of throwing, since an
            // exception leaving a destructor would end the program.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

}  // namespace

std::filesystem::path TempDir(const std::string& name) {
    auto dir = ProcessTempDir() / name;
    // Asking again for the same name empties the folder, so files from the earlier call are gone.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

Picture::Picture(const std::string& pngFile) {
    engine::sdl::SdlPtr<SDL_Surface> loaded(IMG_Load(pngFile.c_str()));
    if (!loaded) throw std::runtime_error("cannot read " + pngFile + ": " + IMG_GetError());
    surface_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

engine::Color32 Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) throw std::out_of_range("pixel outside the picture");
    // SDL stores the top row first, so y is flipped: in a picture 4 high, y = 0 reads row 3. The
    // pitch counts bytes, hence the byte pointer until the row is found.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + (surface_->h - 1 - y) * surface_->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

// Alpha is not compared, and a difference equal to the tolerance still passes.
bool Near(engine::Color32 a, engine::Color32 e, int tolerance) {
    return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance && std::abs(a.b - e.b) <= tolerance;
}

std::string Describe(engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

void AddQuad(engine::RenderBatch& batch, float x, float y, float w, float h, engine::Color32 color, engine::Rect uv) {
    // Indices count from the vertices already in the batch: a second quad starts at 4 and adds 4,
    // 5, 6, 4, 6, 7.
    int base = static_cast<int>(batch.vertices.size());
    // lower-left, upper-left, upper-right, lower-right; v runs downwards from the image's top
    batch.vertices.push_back({{x, y}, color, {uv.x, uv.y + uv.height}});
    batch.vertices.push_back({{x, y + h}, color, {uv.x, uv.y}});
    batch.vertices.push_back({{x + w, y + h}, color, {uv.x + uv.width, uv.y}});
    batch.vertices.push_back({{x + w, y}, color, {uv.x + uv.width, uv.y + uv.height}});
    for (int i : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + i);
}

void WriteSolidPng(const std::string& file, int w, int h, engine::Color32 color) {
    engine::sdl::SdlPtr<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
    if (IMG_SavePNG(s.get(), file.c_str()) != 0) throw std::runtime_error("cannot write " + file);
}

void WriteToneWav(const std::string& file, float seconds) {
    const uint32_t rate = 22050;
    // Half a second gives 11025 samples; a fraction of a sample is dropped.
    std::vector<int16_t> samples(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159 * 440 * static_cast<double>(i) / rate));
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);  // PCM
    u16(o, 1);  // mono
    u32(o, rate);
    // Bytes per second: 2 for each mono 16-bit sample, so 44100.
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, bytes);
    o.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

}  // namespace sdltest

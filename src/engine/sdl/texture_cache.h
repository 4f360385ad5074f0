// PNG sprite sheets as renderer textures (SDL2_image). The engine's Texture keeps its image
// alive; the cache remembers every live one so that it can upload them again when the renderer
// loses its textures, and frees them all before the renderer goes.
//
// With the software renderer the textures are streaming ones, whose pixels the renderer keeps in
// memory: that lets the backend see which sprite rectangles are opaque (drawn without blending)
// and make scaled copies, at no extra memory. Their PNGs are decoded straight into those pixels
// on worker threads, one a page of a sheet, when a frame first shows it; drawing the image waits for it.
//
// Pixels are held only for what is on screen: a frame that needs an image read first releases
// the pixels of every image it does not show (a left room, a closed window, the other languages'
// pictures), so at most one frame's pictures are in memory. A released image is read again when
// a frame shows it.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render_list.h"
#include "engine/resources.h"
#include "engine/sdl/picture_size.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

// What Texture::image holds with this backend.
struct SdlImage {
    std::string file;
    SdlPtr<SDL_Texture> texture;
    int id = 0;  // unique for the cache's lifetime, so a key never outlives its image
    bool released = false;  // pixels given back while nothing showed it; read again when shown
    long long shownInFrame = -1;
    std::map<std::tuple<int, int, int, int>, bool> opaqueRects;
    // A PNG still being decoded into the locked texture on a worker thread; true when it was
    // read. Declared after the texture: a pending decode is waited for before the texture goes.
    std::future<bool> decoding;
};

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Reads the texture's PNG and gives it its image; a file that cannot be read, or whose header
    // claims a picture larger than the renderer takes (kLargestPictureSide at most), is logged
    // and its image stays without pixels (it draws as nothing).
    void Load(Texture& texture);
    // The image of an engine texture, loading it on first use; null when it cannot be read.
    SdlImage* Get(Texture& texture);
    // Called with each frame's list before it is drawn: starts reading the images it shows that
    // have no pixels, after releasing the pixels of those it does not show.
    void PrepareFrame(const RenderList& list);
    // Uploads every live image again (after SDL_RENDER_DEVICE_RESET).
    void ReloadAll();
    // Whether every pixel of the rectangle is opaque; false when the pixels cannot be read
    // (an accelerated renderer).
    bool Opaque(SdlImage& image, const SDL_Rect& rect);
    bool readable() const { return streaming_; }

private:
    void Upload(SdlImage& image);
    // Reads a released image's pixels again.
    void ReadAgain(SdlImage& image);
    // Waits for the image's decode, if one is running, and makes its texture usable.
    void Finish(SdlImage& image);

    SDL_Renderer* renderer_;  // borrowed: the platform owns it and outlives the cache
    bool streaming_ = false;
    int largestSide_ = kLargestPictureSide;  // the longest side of a picture this renderer is given
    int nextId_ = 1;
    long long frame_ = 0;
    std::vector<Texture*> toRead_;
    std::vector<std::weak_ptr<SdlImage>> images_;
};

}  // namespace engine::sdl

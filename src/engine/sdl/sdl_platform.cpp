#include "engine/sdl/sdl_platform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sdl/font_lookup.h"
#include "engine/sdl/geometry.h"
#include "engine/sdl/image/image_library.h"
#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/start_environment.h"

namespace engine::sdl {
namespace {

// Textured triangles larger than this (in pixels of their bounding box) are drawn in pieces.
constexpr float kMaxTexturedTriangleArea = 256.0f * 256.0f;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// The GL renderer string behind an accelerated renderer ("" when it is not GL).
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

SdlLibraries::SdlLibraries(bool offscreen) {
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("cannot start SDL video");
    // Without a display SDL falls back to a driver that shows nothing: a window there would run
    // unseen for ever. A driver named in SDL_VIDEODRIVER is the caller's choice.
    if (!offscreen) {
        const char* chosen = std::getenv("SDL_VIDEODRIVER");
        const char* driver = SDL_GetCurrentVideoDriver();
        if ((!chosen || !*chosen) && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw NoDisplay();
        }
    }
    // Nothing here reacts to audio devices coming and going; the sound player's worker opening
    // the device must not wake an idle game either.
    SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
    SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
}

SdlLibraries::~SdlLibraries() {
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SdlPlatform::Target SdlPlatform::MakeWindowTarget(const SdlPlatformOptions& options) {
    RendererChoice choice = ChooseRenderer(SDL_GetHint(SDL_HINT_RENDER_DRIVER), HasGpuRenderNode());
    // Without this the window's own surface would be sent through OpenGL.
    if (!choice.tryAccelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Target t;
    t.window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, SDL_WINDOW_RESIZABLE));
    if (!t.window) Fail("cannot open the window");
    if (choice.tryAccelerated) {
        t.renderer.reset(SDL_CreateRenderer(t.window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        std::string gl = t.renderer ? GlRendererName(t.renderer.get()) : "";
        SDL_RendererInfo info;
        if (!t.renderer) {
            choice.reason = std::string("software: no accelerated renderer (") + SDL_GetError() + ")";
        } else if (IsSoftwareGl(gl)) {
            choice.reason = "software: " + gl + " is a CPU rasteriser";
            t.renderer.reset();
        } else {
            SDL_GetRendererInfo(t.renderer.get(), &info);
            Debug::Log("render", std::string(info.name) + ": " + (gl.empty() ? std::string(info.name) : gl));
            t.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            // The game's screen keeps its first size: a resized window letterboxes it.
            SDL_RenderSetLogicalSize(t.renderer.get(), options.width, options.height);
            return t;
        }
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    Debug::Log("render", choice.reason);
    // The software renderer draws into the window's own picture, which stays between frames.
    t.renderer.reset(SDL_CreateRenderer(t.window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!t.renderer) Fail("cannot make a renderer for the window");
    t.software = true;
    SDL_RenderSetLogicalSize(t.renderer.get(), options.width, options.height);
    return t;
}

void SdlPlatform::MakeScreenSurface(Target& t, const SdlPlatformOptions& options) {
    t.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!t.surface) Fail("cannot make the screen's picture");
    t.renderer.reset(SDL_CreateSoftwareRenderer(t.surface.get()));
    if (!t.renderer) Fail("cannot make the software renderer");
    t.software = true;
}

SdlPlatform::Target SdlPlatform::MakeOffscreenTarget(const SdlPlatformOptions& options) {
    Target t;
    MakeScreenSurface(t, options);
    return t;
}

SdlPlatform::SdlPlatform(const SdlPlatformOptions& options)
    : libraries_(options.offscreen),
      width_(options.width),
      height_(options.height),
      offscreen_(options.offscreen),
      target_(options.offscreen ? MakeOffscreenTarget(options) : MakeWindowTarget(options)),
      resourceRoots_(options.resourceRoots),
      atlas_(FindFace(options.language, resourceRoots_)),
      textures_(target_.renderer.get()),
      scaled_(target_.renderer.get()),
      sound_(!options.offscreen),
      pacer_(target_.vsync) {
    // SDL has started: no other thread reads the environment now.
    startEnvironment_.Restore();
}

SdlPlatform::~SdlPlatform() = default;

std::string SdlPlatform::RendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer(), &info) == 0 ? info.name : "?";
}

// ---- input ----

void SdlPlatform::PollEvents(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, out);
}

void SdlPlatform::HandleEvent(const SDL_Event& e, std::vector<InputEvent>& out) {
    auto mouseButton = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; };
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        // A new size or a window shown again: the kept picture is drawn whole.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
            everythingChanged_ = true;
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
            SetFullscreen(!Fullscreen());
        else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
            out.push_back({InputEvent::Type::BackKey, {}, 0, 0});
        break;
    // The renderer has already turned mouse positions into the game screen's pixels; touches
    // also arrive as mouse events, which are left out so that a tap is not counted twice.
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            out.push_back({InputEvent::Type::MouseMove, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0, 0});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && mouseButton(e.button.button) >= 0)
            out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp,
                           ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                           mouseButton(e.button.button), 0});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        auto type = e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                    : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                             : InputEvent::Type::TouchMove;
        // Finger positions are 0..1 of the game screen (the renderer maps them to its logical size).
        out.push_back({type, ToScreen(e.tfinger.x * width_, e.tfinger.y * height_), 0, static_cast<int>(e.tfinger.fingerId)});
        break;
    }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        textures_.ReloadAll();
        scaled_.Clear();
        atlas_.DropTexture();
        everythingChanged_ = true;
        break;
    default:
        break;
    }
}

bool SdlPlatform::Fullscreen() const {
    return target_.window && (SDL_GetWindowFlags(target_.window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlPlatform::SetFullscreen(bool on) {
    if (!target_.window) return;
    if (SDL_SetWindowFullscreen(target_.window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Debug::LogWarning("render", std::string("cannot change fullscreen: ") + SDL_GetError());
}

// ---- drawing ----

SDL_Texture* SdlPlatform::PlaceGlyphs(const RenderList& list) {
    placedCells_.resize(list.batches.size());
    glyphCells_.resize(list.batches.size());
    // A frame whose characters do not all fit starts the atlas afresh, once.
    const int generation = atlas_.generation();
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool full = false;
        for (size_t b = 0; b < list.batches.size(); ++b) {
            auto& cells = placedCells_[b];
            cells.clear();
            for (char32_t ch : list.batches[b].glyphs) {
                auto cell = atlas_.Place(ch, list.batches[b].fontSize);
                if (!cell) full = true;
                cells.push_back(cell.value_or(GlyphCell{}));
            }
        }
        if (!full) break;
        if (attempt == 0) atlas_.Clear();
        else Debug::LogWarning("render", "the frame shows more characters than the glyph atlas holds");
    }
    // Texture coordinates only now: a glyph placed late in the frame may have made the atlas
    // taller, which moves the coordinates of the cells placed before it.
    for (size_t b = 0; b < list.batches.size(); ++b) {
        glyphCells_[b].clear();
        for (const GlyphCell& cell : placedCells_[b]) glyphCells_[b].push_back(atlas_.TextureCoordinates(cell));
    }
    // Glyphs placed anew move every text's cells: the kept picture no longer matches.
    if (atlas_.generation() != generation) everythingChanged_ = true;
    SDL_Texture* atlasTexture = nullptr;
    for (auto& cells : glyphCells_)
        if (!cells.empty()) atlasTexture = atlas_.Upload(renderer());
    return atlasTexture;
}

// The textured triangles gathered so far, kept off SDL's own rectangle shortcut and in pieces
// small enough for its rasteriser.
void SdlPlatform::FlushGeometry(SDL_Texture* texture) {
    if (runIndices_.empty()) return;
    SdlIndices(runIndices_, runVertices_, indices_);
    SplitLargeTriangles(runVertices_, indices_, kMaxTexturedTriangleArea);
    if (SDL_RenderGeometry(renderer(), texture, runVertices_.data(), static_cast<int>(runVertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0)
        Debug::LogError("render", std::string("cannot draw a batch: ") + SDL_GetError());
    runIndices_.clear();
}

// A textured batch on the software renderer: each upright rectangle is an image copy, without
// blending where the sprite's pixels and its colour are opaque, from a copy scaled to its size
// where it is stretched; the other triangles are drawn as geometry, in the same order.
void SdlPlatform::DrawTexturedRun(SdlImage& image, const RenderBatch& batch) {
    SDL_Texture* texture = image.texture.get();
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    runVertices_ = vertices_;
    runIndices_.clear();
    const auto count = static_cast<int>(vertices_.size());
    const std::vector<int>& idx = batch.indices;
    size_t t = 0;
    for (; t + 6 <= idx.size(); t += 6) {
        const SDL_Vertex* six[6];
        bool valid = true;
        for (size_t k = 0; k < 6; ++k) {
            if (idx[t + k] < 0 || idx[t + k] >= count) valid = false;
            else six[k] = &vertices_[static_cast<size_t>(idx[t + k])];
        }
        std::optional<PlainCopy> copy = valid ? AsPlainCopy(six) : std::nullopt;
        if (!copy) {
            runIndices_.insert(runIndices_.end(), idx.begin() + static_cast<long>(t), idx.begin() + static_cast<long>(t + 6));
            continue;
        }
        FlushGeometry(texture);
        SDL_Rect from{static_cast<int>(std::lround(copy->u0 * tw)), static_cast<int>(std::lround(copy->v0 * th)), 0, 0};
        from.w = static_cast<int>(std::lround(copy->u1 * tw)) - from.x;
        from.h = static_cast<int>(std::lround(copy->v1 * th)) - from.y;
        SDL_Rect to{static_cast<int>(std::lround(copy->to.x)), static_cast<int>(std::lround(copy->to.y)), 0, 0};
        to.w = static_cast<int>(std::lround(copy->to.x + copy->to.w)) - to.x;
        to.h = static_cast<int>(std::lround(copy->to.y + copy->to.h)) - to.y;
        if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
        SDL_Texture* source = texture;
        SDL_Rect* sourceRect = &from;
        if (to.w != from.w || to.h != from.h) {
            if (SDL_Texture* scaled = scaled_.Get(image, from, to.w, to.h)) {
                source = scaled;
                sourceRect = nullptr;
            }
        }
        const SDL_Color& c = copy->color;
        const bool opaque = c.a == 255 && textures_.Opaque(image, from);
        SDL_SetTextureBlendMode(source, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(source, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(source, c.a);
        SDL_RenderCopy(renderer(), source, sourceRect, &to);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    }
    runIndices_.insert(runIndices_.end(), idx.begin() + static_cast<long>(t), idx.end());
    FlushGeometry(texture);
}

void SdlPlatform::DrawBatch(const RenderBatch& batch, SDL_Texture* atlasTexture, const std::vector<UvBox>& cells) {
    SDL_Renderer* r = renderer();
    SdlImage* image = nullptr;
    SDL_Texture* texture = nullptr;
    if (!batch.glyphs.empty()) {
        texture = atlasTexture;
    } else if (batch.texture) {
        image = textures_.Get(*batch.texture);
        if (!image) return;  // an image that failed to load (already logged)
        texture = image->texture.get();
    }
    ToSdlVertices(batch, static_cast<float>(height_), cells, vertices_);
    if (image && textures_.readable()) return DrawTexturedRun(*image, batch);
    const std::vector<int>* indices = &batch.indices;
    if (texture) {
        SdlIndices(batch.indices, vertices_, indices_);
        SplitLargeTriangles(vertices_, indices_, kMaxTexturedTriangleArea);
        indices = &indices_;
    }
    // Triangles of plain opaque colour need no blending.
    bool opaque = !texture && std::all_of(vertices_.begin(), vertices_.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
    SDL_SetRenderDrawBlendMode(r, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(r, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices->data(),
                           static_cast<int>(indices->size())) != 0)
        Debug::LogError("render", std::string("cannot draw a batch: ") + SDL_GetError());
}

void SdlPlatform::Draw(const RenderList& list) {
    SDL_Renderer* r = renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);  // the letterbox bars
    Color32 clear = Color32::From(list.clearColor);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);  // a plain fill: far cheaper than a blend
    SDL_RenderFillRect(r, nullptr);
    SDL_Texture* atlasTexture = PlaceGlyphs(list);
    for (size_t b = 0; b < list.batches.size(); ++b) {
        const RenderBatch& batch = list.batches[b];
        if (!batch.vertices.empty() && !batch.indices.empty()) DrawBatch(batch, atlasTexture, glyphCells_[b]);
    }
}

// The kept picture: the changed rectangles are cleared and every batch that reaches into them
// is drawn again, clipped to them; only they are sent to the window.
void SdlPlatform::DrawChanged(const RenderList& list) {
    SDL_Renderer* r = renderer();
    SDL_Texture* atlasTexture = PlaceGlyphs(list);
    // A window scaled to another size than the screen's is drawn whole: scaled copies clipped
    // to a rectangle may sample a pixel differently at its edge than unclipped ones.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    const bool everything = everythingChanged_ || !drawn_ || sx != 1.0f || sy != 1.0f;
    const std::vector<PixelRect>& changed = damage_.Update(list, everything);
    everythingChanged_ = false;
    if (changed.empty()) return;
    if (everything) {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);  // the letterbox bars too
    }
    batchBounds_.resize(list.batches.size());
    const auto height = static_cast<float>(height_);
    for (size_t b = 0; b < list.batches.size(); ++b) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const RenderVertex& v : list.batches[b].vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, height - v.position.y);
            y1 = std::max(y1, height - v.position.y);
        }
        batchBounds_[b] = {x0, y0, x1 - x0, y1 - y0};
    }
    Color32 clear = Color32::From(list.clearColor);
    for (const PixelRect& p : changed) {
        SDL_Rect clip{p.x, height_ - p.y - p.h, p.w, p.h};
        SDL_RenderSetClipRect(r, &clip);
        SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(r, &clip);
        for (size_t b = 0; b < list.batches.size(); ++b) {
            const RenderBatch& batch = list.batches[b];
            const SDL_FRect& box = batchBounds_[b];
            if (batch.vertices.empty() || batch.indices.empty() || box.x > clip.x + clip.w || box.x + box.w < clip.x ||
                box.y > clip.y + clip.h || box.y + box.h < clip.y)
                continue;
            DrawBatch(batch, atlasTexture, glyphCells_[b]);
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
    if (everything || !target_.window) {
        SDL_RenderPresent(r);  // offscreen, this flushes the queued drawing into the picture
    } else {
        SDL_RenderFlush(r);
        ShowInWindow(changed);
    }
    scaled_.EndFrame();
}

// Sends the changed rectangles of the window's picture to the display.
void SdlPlatform::ShowInWindow(const std::vector<PixelRect>& changed) {
    SDL_Rect viewport;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(renderer(), &viewport);
    SDL_RenderGetScale(renderer(), &sx, &sy);
    int ww = 0, wh = 0;
    SDL_GetWindowSizeInPixels(target_.window.get(), &ww, &wh);
    std::vector<SDL_Rect> rects;
    for (const PixelRect& p : changed) {
        // Screen pixels to window pixels, a pixel wider on each side for the scaling's rounding.
        int x0 = static_cast<int>(std::floor((viewport.x + p.x) * sx)) - 1;
        int y0 = static_cast<int>(std::floor((viewport.y + height_ - p.y - p.h) * sy)) - 1;
        int x1 = static_cast<int>(std::ceil((viewport.x + p.x + p.w) * sx)) + 1;
        int y1 = static_cast<int>(std::ceil((viewport.y + height_ - p.y) * sy)) + 1;
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, ww);
        y1 = std::min(y1, wh);
        if (x1 > x0 && y1 > y0) rects.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    if (SDL_UpdateWindowSurfaceRects(target_.window.get(), rects.data(), static_cast<int>(rects.size())) != 0)
        SDL_RenderPresent(renderer());
}

void SdlPlatform::Render(const RenderList& list) {
    if (skipNextRender_ && drawn_) {
        skipNextRender_ = false;
        return;
    }
    textures_.PrepareFrame(list);
    if (keepsPicture()) {
        DrawChanged(list);
    } else {
        Draw(list);
        SDL_RenderPresent(renderer());
        lastList_ = list;
    }
    drawn_ = true;
}

bool SdlPlatform::SaveScreenshot(const std::string& pngPath) {
    SdlPtr<SDL_Surface> picture;
    SDL_Surface* source = target_.surface.get();  // the offscreen picture
    if (!source) {
        // An accelerated renderer's back buffer is undefined after a present: draw the last
        // frame again and read it. The software renderer's window keeps its picture.
        if (!keepsPicture()) Draw(lastList_);
        SDL_Rect viewport;
        float scaleX = 1, scaleY = 1;
        SDL_RenderGetViewport(renderer(), &viewport);
        SDL_RenderGetScale(renderer(), &scaleX, &scaleY);
        picture.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(viewport.w * scaleX),
                                                     static_cast<int>(viewport.h * scaleY), 32, SDL_PIXELFORMAT_ARGB8888));
        if (!picture || SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch) != 0) {
            Debug::LogError(std::string("cannot read the window's picture for ") + pngPath + ": " + SDL_GetError());
            return false;
        }
        if (!keepsPicture()) SDL_RenderPresent(renderer());
        source = picture.get();
    }
    const ImageLibrary* images = ImageLibrary::Get();
    if (!images || images->SavePNG(source, pngPath.c_str()) != 0) {
        Debug::LogError("cannot write " + pngPath + ": " + SDL_GetError());
        return false;
    }
    return true;
}

// ---- sound, services, pacing ----

void SdlPlatform::PlaySound(const AudioClip& clip) {
    RequestAudio();  // the first sound opens the device rather than being lost
    audio_.Post([this, file = clip.file] {
        sound_.Play(file);
        audioSettled_ = true;
    });
}

void SdlPlatform::PlayMusic(const AudioClip& clip, float fadeInSeconds) {
    const int ms = static_cast<int>(fadeInSeconds * 1000);
    if (audioRequested_) PostMusic(clip.file, ms);
    else pendingMusic_ = PendingMusic{clip.file, ms};  // starts when the device opens
}

void SdlPlatform::StopMusic(float fadeOutSeconds) {
    pendingMusic_.reset();
    if (!audioRequested_) return;
    musicWorker_.Post([this, ms = static_cast<int>(fadeOutSeconds * 1000)] {
        WaitForAudioSettled();
        music_.Stop(ms);
    });
}

void SdlPlatform::PostMusic(const std::string& file, int fadeInMs) {
    musicWorker_.Post([this, file, fadeInMs] {
        WaitForAudioSettled();
        music_.Play(file, fadeInMs);
    });
}

void SdlPlatform::WaitForAudioSettled() const {
    // The effects' worker opens the device (asked for before any music); only then may a second
    // thread use the sound player.
    while (!audioSettled_) SDL_Delay(5);
}

void SdlPlatform::RequestAudio() {
    if (audioRequested_) return;
    audioRequested_ = true;
    audio_.Post([this] {
        sound_.on();
        audioSettled_ = true;
    });
    if (pendingMusic_) PostMusic(pendingMusic_->file, pendingMusic_->fadeInMs);
    pendingMusic_.reset();
}

bool SdlPlatform::IsSoundPlaying() const { return audioSettled_ && sound_.Playing(); }

void SdlPlatform::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Debug::LogError("cannot open " + url + ": " + SDL_GetError());
}

void SdlPlatform::SetLanguage(const std::string& language) { atlas_.SetFace(FindFace(language, resourceRoots_)); }

float SdlPlatform::WaitForNextFrame(bool idle) {
    if (offscreen_) return fixedStep;  // screenshots: the same frames as a headless run
    // The first idle moment opens the audio device, away from the first frames.
    if (idle) RequestAudio();
    FramePacer::Wake wake = pacer_.Wait(idle);
    skipNextRender_ = idle && !wake.eventArrived;
    return wake.dt;
}

}  // namespace engine::sdl

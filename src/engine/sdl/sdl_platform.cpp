#include "engine/sdl/sdl_platform.h"

#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sdl/font_lookup.h"
#include "engine/sdl/geometry.h"

namespace engine::sdl {
namespace {

// Textured triangles larger than this (in pixels of their bounding box) are drawn in pieces.
constexpr float kMaxTexturedTriangleArea = 256.0f * 256.0f;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// Whether the OpenGL renderer runs on a CPU rasteriser (Mesa's llvmpipe and kin): then SDL's own
// software renderer is several times cheaper.
bool OnSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    return std::strstr(text, "llvmpipe") || std::strstr(text, "softpipe") || std::strstr(text, "Software");
}

}  // namespace

SdlLibraries::SdlLibraries(bool offscreen) {
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("cannot start SDL video");
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
}

SdlLibraries::~SdlLibraries() {
    IMG_Quit();
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SdlPlatform::Target SdlPlatform::MakeWindowTarget(const SdlPlatformOptions& options) {
    Target t;
    t.window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, SDL_WINDOW_RESIZABLE));
    if (!t.window) Fail("cannot open the window");
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool software = driver && std::strcmp(driver, "software") == 0;
    if (!software) {
        t.renderer.reset(SDL_CreateRenderer(t.window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!t.renderer || OnSoftwareGl(t.renderer.get())) {
            t.renderer.reset();
            software = true;
        }
    }
    if (software) {
        // Without this the software renderer's window surface goes through OpenGL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        t.renderer.reset(SDL_CreateRenderer(t.window.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!t.renderer) Fail("cannot make a renderer for the window");
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(t.renderer.get(), &info);
    t.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // The game's screen keeps its first size: a resized window letterboxes it.
    SDL_RenderSetLogicalSize(t.renderer.get(), options.width, options.height);
    return t;
}

SdlPlatform::Target SdlPlatform::MakeOffscreenTarget(const SdlPlatformOptions& options) {
    Target t;
    t.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!t.surface) Fail("cannot make the offscreen picture");
    t.renderer.reset(SDL_CreateSoftwareRenderer(t.surface.get()));
    if (!t.renderer) Fail("cannot make the offscreen renderer");
    return t;
}

SdlPlatform::SdlPlatform(const SdlPlatformOptions& options)
    : libraries_(options.offscreen),
      width_(options.width),
      height_(options.height),
      offscreen_(options.offscreen),
      target_(options.offscreen ? MakeOffscreenTarget(options) : MakeWindowTarget(options)),
      atlas_(FindCjkFont(options.language)),
      textures_(target_.renderer.get()),
      sound_(!options.offscreen),
      pacer_(target_.vsync) {}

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
        atlas_.DropTexture();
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

void SdlPlatform::LoadTexture(Texture& texture) { textures_.Load(texture); }

void SdlPlatform::PlaceGlyphs(const RenderList& list) {
    glyphCells_.resize(list.batches.size());
    // A frame whose characters do not all fit starts the atlas afresh, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool full = false;
        for (size_t b = 0; b < list.batches.size(); ++b) {
            auto& cells = glyphCells_[b];
            cells.clear();
            for (char32_t ch : list.batches[b].glyphs) {
                auto cell = atlas_.Place(ch, list.batches[b].fontSize);
                if (!cell) full = true;
                cells.push_back(cell.value_or(UvBox{}));
            }
        }
        if (!full) return;
        if (attempt == 0) atlas_.Clear();
        else Debug::LogWarning("render", "the frame shows more characters than the glyph atlas holds");
    }
}

void SdlPlatform::Draw(const RenderList& list) {
    SDL_Renderer* r = renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);  // the letterbox bars
    Color32 clear = Color32::From(list.clearColor);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);  // a plain fill: far cheaper than a blend
    SDL_RenderFillRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

    PlaceGlyphs(list);
    SDL_Texture* atlasTexture = nullptr;
    for (auto& cells : glyphCells_)
        if (!cells.empty()) atlasTexture = atlas_.Upload(r);

    const auto height = static_cast<float>(height_);
    for (size_t b = 0; b < list.batches.size(); ++b) {
        const RenderBatch& batch = list.batches[b];
        if (batch.vertices.empty() || batch.indices.empty()) continue;
        SDL_Texture* texture = nullptr;
        if (!batch.glyphs.empty()) {
            texture = atlasTexture;
        } else if (batch.texture) {
            texture = textures_.Get(*batch.texture);
            if (!texture) continue;  // an image that failed to load (already logged)
        }
        ToSdlVertices(batch, height, glyphCells_[b], vertices_);
        const std::vector<int>* indices = &batch.indices;
        if (texture) {
            SdlIndices(batch.indices, vertices_, indices_);
            SplitLargeTriangles(vertices_, indices_, kMaxTexturedTriangleArea);
            indices = &indices_;
        }
        if (SDL_RenderGeometry(r, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices->data(),
                               static_cast<int>(indices->size())) != 0)
            Debug::LogError("render", std::string("cannot draw a batch: ") + SDL_GetError());
    }
}

void SdlPlatform::Render(const RenderList& list) {
    if (skipNextRender_ && drawn_) {
        skipNextRender_ = false;
        return;
    }
    Draw(list);
    SDL_RenderPresent(renderer());  // offscreen, this flushes the queued drawing into the surface
    drawn_ = true;
    if (!offscreen_) lastList_ = list;
}

bool SdlPlatform::SaveScreenshot(const std::string& pngPath) {
    SdlPtr<SDL_Surface> picture;
    SDL_Surface* source = target_.surface.get();
    if (!offscreen_) {
        // The back buffer is undefined after a present: draw the last frame again and read it.
        Draw(lastList_);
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
        SDL_RenderPresent(renderer());
        source = picture.get();
    }
    if (IMG_SavePNG(source, pngPath.c_str()) != 0) {
        Debug::LogError("cannot write " + pngPath + ": " + IMG_GetError());
        return false;
    }
    return true;
}

// ---- sound, services, pacing ----

void SdlPlatform::PlaySound(const AudioClip& clip) {
    audio_.Post([this, file = clip.file] { sound_.Play(file); });
}

void SdlPlatform::PlayMusic(const AudioClip& clip, float fadeInSeconds) {
    audio_.Post([this, file = clip.file, ms = static_cast<int>(fadeInSeconds * 1000)] { music_.Play(file, ms); });
}

void SdlPlatform::StopMusic(float fadeOutSeconds) {
    audio_.Post([this, ms = static_cast<int>(fadeOutSeconds * 1000)] { music_.Stop(ms); });
}

bool SdlPlatform::IsSoundPlaying() const { return sound_.Playing(); }

void SdlPlatform::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Debug::LogError("cannot open " + url + ": " + SDL_GetError());
}

void SdlPlatform::SetLanguage(const std::string& language) { atlas_.SetFace(FindCjkFont(language)); }

float SdlPlatform::WaitForNextFrame(bool idle) {
    if (offscreen_) return fixedStep;  // screenshots: the same frames as a headless run
    FramePacer::Wake wake = pacer_.Wait(idle);
    skipNextRender_ = idle && !wake.eventArrived;
    return wake.dt;
}

}  // namespace engine::sdl

// A picture whose header claims more pixels than the renderer takes is refused from its header,
// before a texture (or a decoded surface) of that size is made: a 69-byte PNG that claims
// 60000 x 60000 would otherwise ask for 14 GB.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sdl/picture_size.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/texture_cache.h"
#include "sdl_test_support.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LR_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define LR_SANITIZED 1
#endif
#endif

namespace {

const std::string kOversized = std::string(LR_TEST_DATA_DIR) + "/Oversized/Resources/Sprites/Oversized.png";

// What the child process found: 0 refused with the file and its size named, 1 anything else.
int LoadOversizedInThisProcess() {
    engine::sdl::SdlPtr<SDL_Surface> target(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888));
    engine::sdl::SdlPtr<SDL_Renderer> renderer(target ? SDL_CreateSoftwareRenderer(target.get()) : nullptr);
    if (!renderer) return 1;
    engine::LogCapture log;
    int result = 1;
    {
        engine::sdl::TextureCache cache(renderer.get());
        engine::Texture texture;
        texture.path = kOversized;
        if (!cache.Get(texture) && log.Contains(engine::LogLevel::Error, kOversized + ": its header claims 60000 x 60000"))
            result = 0;
    }
    return result;
}

TEST(OversizedPicture, IsRefusedFromItsHeaderWithoutTakingTheMemory) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
#ifndef LR_SANITIZED
        // Keeps a loader that does make the texture from taking the machine's memory: it fails
        // to allocate instead, and then does not name the claimed size.
        rlimit limit{2ull << 30, 2ull << 30};
        setrlimit(RLIMIT_AS, &limit);
#endif
        _exit(LoadOversizedInThisProcess());
    }
    int status = 0;
    rusage usage{};
    ASSERT_EQ(wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the picture was not refused by its header";
    EXPECT_LT(usage.ru_maxrss, 512L * 1024) << "peak resident memory of the loading process, in KiB";
}

TEST(OversizedPicture, TheLimitHoldsOnEitherSide) {
    using engine::sdl::PictureTooLarge;
    const auto dir = sdltest::TempDir("picture_sizes");
    struct Case {
        int w, h, largest;
        bool refused;
    } cases[] = {
        {64, 64, 64, false},
        {65, 64, 64, true},
        {64, 65, 64, true},
        {1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " against " + std::to_string(c.largest));
        const std::string file = (dir / "picture.png").string();
        sdltest::WriteSolidPng(file, c.w, c.h, {10, 20, 30, 255});
        auto refused = PictureTooLarge(file, c.largest);
        EXPECT_EQ(refused.has_value(), c.refused);
        if (refused) {
            EXPECT_NE(refused->find(file), std::string::npos) << *refused;
        }
    }
    EXPECT_FALSE(PictureTooLarge(dir.string() + "/none.png", 64)) << "a missing file is the loader's to report";
}

}  // namespace

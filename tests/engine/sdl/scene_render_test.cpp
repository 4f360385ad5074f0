// A fixture scene drawn by the offscreen backend through the whole UI pipeline (canvas, group
// faders, images, texts, a mesh effect) and checked pixel by pixel, within a tolerance.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/type_registry.h"
#include "engine/ui/mesh_effect.h"
#include "sdl_test_support.h"

namespace {

using engine::Color32;
using sdltest::Describe;
using sdltest::Near;

constexpr int kSize = 400;
constexpr float kRaise = 40;

// Moves the second character's quad up, as the game's text effects move characters.
class RaiseSecondCharacter : public engine::BaseMeshEffect {
public:
    void ModifyMesh(engine::VertexHelper& vh) override {
        for (int i = 4; i < 8 && i < vh.currentVertCount(); ++i) {
            engine::UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.position.y += kRaise;
            vh.SetUIVertex(v, i);
        }
    }
};

class SceneRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto dir = sdltest::TempDir("scene");
        auto sprites = dir / "Resources" / "Sprites";
        std::filesystem::create_directories(sprites);
        sdltest::WriteSolidPng((sprites / "Clay.png").string(), 8, 8, Color32{200, 150, 100, 255});
        sdltest::WriteSolidPng((sprites / "White.png").string(), 8, 8, Color32{255, 255, 255, 255});
        WriteHalves((sprites / "Halves.png").string());

        engine::sdl::SdlPlatformOptions o;
        o.width = o.height = kSize;
        o.offscreen = true;
        o.language = "Korean";  // a face holding the fixture's Han, kana and Hangul
        auto platform = std::make_unique<engine::sdl::SdlPlatform>(o);
        platform_ = platform.get();
        engine_ = std::make_unique<engine::Engine>(std::move(platform));
        engine_->screen().width = engine_->screen().height = kSize;
        engine_->screen().safeArea = {0, 0, kSize, kSize};
        engine_->registry().Register<RaiseSecondCharacter, engine::BaseMeshEffect>("RaiseSecondCharacter");
        engine_->resources().AddRoot((dir / "Resources").string());
        engine_->resources().AddRoot(std::string(LR_TEST_DATA_DIR) + "/Resources");
        engine_->LoadSceneNow("RenderFixture");
        for (int i = 0; i < 3; ++i) engine_->Tick(1.0f / 60.0f);
        auto png = (dir / "shot.png").string();
        ASSERT_TRUE(engine_->platform().SaveScreenshot(png));
        shot_ = std::make_unique<sdltest::Picture>(png);
    }
    static void TearDownTestSuite() {
        shot_.reset();
        engine_.reset();
    }

    // 20 x 8 pixels: the left half red, the right half blue.
    static void WriteHalves(const std::string& file) {
        engine::sdl::SdlPtr<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, 20, 8, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_Rect left{0, 0, 10, 8}, right{10, 0, 10, 8};
        SDL_FillRect(s.get(), &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s.get(), &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(s.get(), file.c_str()), 0);
    }

    static Color32 At(int x, int y) { return shot_->At(x, y); }
    // Pixels darker than the grey background within x0 <= x < x1, y0 <= y < y1.
    static int Ink(int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y).r < 64;
        return n;
    }

    static inline std::unique_ptr<engine::Engine> engine_;
    static inline engine::sdl::SdlPlatform* platform_ = nullptr;
    static inline std::unique_ptr<sdltest::Picture> shot_;
};

const Color32 kMidGrey{128, 128, 128, 255};

TEST_F(SceneRender, ImagesShowTheirSpriteTintAndRotation) {
    ASSERT_EQ(shot_->width(), kSize);
    struct Case {
        const char* what;
        int x, y;
        Color32 expected;
    } cases[] = {
        {"background", 200, 200, kMidGrey},
        {"opaque image", 40, 40, {200, 150, 100, 255}},
        {"tinted white image", 110, 40, {51, 102, 204, 255}},
        // 100 x 40 turned a quarter counter-clockwise about its centre (250, 60): the sprite's
        // left (red) half now lies below the centre, its right (blue) half above.
        {"rotated, lower end", 250, 25, {255, 0, 0, 255}},
        {"rotated, upper end", 250, 95, {0, 0, 255, 255}},
        {"beside the rotated image", 210, 60, kMidGrey},
        {"beside the rotated image", 290, 60, kMidGrey},
        {"white under a group at alpha 0.5", 40, 180, {191, 191, 191, 255}},
        {"red under a group at alpha 0", 110, 180, kMidGrey},
    };
    for (auto& c : cases)
        EXPECT_TRUE(Near(At(c.x, c.y), c.expected)) << c.what << " at " << c.x << "," << c.y << ": " << Describe(At(c.x, c.y));
}

TEST_F(SceneRender, ChineseJapaneseAndKoreanTextHasInkInItsBox) {
    // The line is 18 characters of 24 px; every stretch of it has ink, nothing spills far.
    for (int x0 = 10; x0 < 300; x0 += 60) EXPECT_GT(Ink(x0, x0 + 60, 250, 290), 40) << "from x " << x0;
    EXPECT_EQ(Ink(0, kSize, 230, 248), 0);
    EXPECT_EQ(Ink(0, kSize, 292, 305), 0);
}

TEST_F(SceneRender, AMeshEffectMovesTheCharacterItShifts) {
    const int advance = static_cast<int>(platform_->Fonts().Glyph(U'H', 30).advance);
    const int split = 10 + advance;  // between the first and the second H
    // The first H stays on the line; the second left it for the band above.
    EXPECT_GT(Ink(10, split, 310, 350), 30);
    EXPECT_EQ(Ink(split + 2, split + advance, 310, 350), 0);
    EXPECT_GT(Ink(split, split + advance, 350, 390), 30);
    EXPECT_EQ(Ink(10, split - 2, 352, 392), 0);
}

}  // namespace

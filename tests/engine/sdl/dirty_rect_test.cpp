// The software renderer redraws only what changed: after every step of a sequence of changes
// (moves, hides, shows, a new text, a fade, a turn, a stretch) the kept picture must equal a
// whole redraw of the same frame, pixel for pixel within the rendering tests' tolerance.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdl_test_support.h"

namespace {

using engine::Color32;
using engine::GameObject;

constexpr int kScreenSize = 240;

// A sprite with a transparent border and two colours, so that blending, edges and the sampled
// texel all show.
void WriteFramedPng(const std::string& file) {
    engine::sdl::SdlPtr<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, 24, 16, 32, SDL_PIXELFORMAT_ARGB8888));
    // Zero in ARGB8888 has alpha 0, so whatever the two rectangles below leave uncovered stays
    // transparent.
    SDL_FillRect(s.get(), nullptr, 0);
    // The rectangles cover x 2 to 21 and y 2 to 13 of the 24 x 16 picture, which leaves a border
    // of 2 pixels on each side.
    SDL_Rect left{2, 2, 10, 12}, right{12, 2, 10, 12};
    SDL_FillRect(s.get(), &left, SDL_MapRGBA(s->format, 230, 40, 40, 255));
    // The fill stores alpha 160 without blending it, so this half lets the pixels beneath it show
    // through when the sprite is drawn.
    SDL_FillRect(s.get(), &right, SDL_MapRGBA(s->format, 40, 40, 230, 160));
    ASSERT_EQ(IMG_SavePNG(s.get(), file.c_str()), 0);
}

class DirtyRectangles : public ::testing::Test {
protected:
    // The pictures are written before the sprites are loaded, and the folder is added as a root
    // before "Sprites/Wall" is looked up in it.
    void SetUp() override {
        auto dir = sdltest::TempDir("dirty");
        std::filesystem::create_directories(dir / "Sprites");
        sdltest::WriteSolidPng((dir / "Sprites" / "Wall.png").string(), 30, 50, Color32{90, 120, 80, 255});
        WriteFramedPng((dir / "Sprites" / "Piece.png").string());
        shots_ = dir;

        engine::sdl::SdlPlatformOptions o;
        o.width = o.height = kScreenSize;
        o.offscreen = true;
        auto owned = std::make_unique<engine::sdl::SdlPlatform>(o);
        // The engine takes ownership on the next line; this plain pointer is kept because
        // Mismatches needs RedrawEverything from the SDL platform itself.
        platform_ = owned.get();
        engine_ = std::make_unique<engine::Engine>(std::move(owned));
        engine_->screen().width = engine_->screen().height = kScreenSize;
        engine_->resources().AddRoot(dir.string());
        engine_->NewScene("Dirty");
        canvas_ = GameObject::Create("Canvas", true);
        canvas_->AddComponent<engine::Canvas>();
        auto wall = engine_->resources().LoadSprite("Sprites/Wall");
        auto piece = engine_->resources().LoadSprite("Sprites/Piece");
        background_ = Place(Add("Background", wall), 0, 0, kScreenSize, kScreenSize);  // stretched over the screen
        // The pieces start at x 20, 70, 120 and 170, so 48 units of width leave a gap of 2 between
        // neighbours. The 24 x 16 sprite is drawn at twice its size.
        for (int i = 0; i < 4; ++i) pieces_.push_back(Place(Add("Piece", piece), 20.0f + 50 * i, 40, 48, 32));
        label_ = GameObject::Create("Label", canvas_->transform(), true);
        Place(label_, 10, 150, 220, 40);
        text_ = label_->AddComponent<engine::Text>();
        text_->set_fontSize(22);
        text_->set_text("Room 1 钥匙");
        // Draws the starting frame, so the first step already has a kept picture to update.
        engine_->Tick(1.0f / 60.0f);
    }

    GameObject* Add(const std::string& name, const std::shared_ptr<engine::Sprite>& sprite) {
        GameObject* go = GameObject::Create(name, canvas_->transform(), true);
        go->AddComponent<engine::Image>()->set_sprite(sprite);
        return go;
    }
    // Both anchors sit at the parent's (0, 0) corner, so sizeDelta is the size itself. The pivot
    // is the centre, so half the size is added: the first piece, at (20, 40) and 48 x 32, gets the
    // position (44, 56). Positions set later by the tests are centres too.
    static GameObject* Place(GameObject* go, float x, float y, float w, float h) {
        auto* rt = go->rectTransform();
        rt->set_anchorMin({0, 0});
        rt->set_anchorMax({0, 0});
        rt->set_pivot({0.5f, 0.5f});
        rt->set_anchoredPosition({x + w / 2, y + h / 2});
        rt->set_sizeDelta({w, h});
        return go;
    }

    // Draws the frame only where it changed, then the same frame whole, and counts the pixels
    // that differ by more than the tolerance.
    int Mismatches(const std::string& step) {
        engine_->Tick(1.0f / 60.0f);
        auto changedOnly = (shots_ / (step + "_changed.png")).string();
        EXPECT_TRUE(platform_->SaveScreenshot(changedOnly));
        // This has to come between the first picture and the second tick. The whole redraw also
        // leaves a fresh picture behind, so a wrong pixel from one step is not carried into the
        // next.
        platform_->RedrawEverything();
        engine_->Tick(1.0f / 60.0f);
        auto whole = (shots_ / (step + "_whole.png")).string();
        EXPECT_TRUE(platform_->SaveScreenshot(whole));
        sdltest::Picture a(changedOnly), b(whole);
        int n = 0;
        for (int y = 0; y < kScreenSize; ++y)
            for (int x = 0; x < kScreenSize; ++x) n += !sdltest::Near(a.At(x, y), b.At(x, y));
        return n;
    }

    std::filesystem::path shots_;
    std::unique_ptr<engine::Engine> engine_;
    // Points into the platform that engine_ owns, so it must not be used after the engine is gone.
    engine::sdl::SdlPlatform* platform_ = nullptr;
    GameObject* canvas_ = nullptr;
    GameObject* background_ = nullptr;
    GameObject* label_ = nullptr;
    engine::Text* text_ = nullptr;
    std::vector<GameObject*> pieces_;
};

// The steps build on one another: the quarter turn of the first piece lasts until the final step
// undoes it, and the third piece must be hidden before it can be shown elsewhere.
TEST_F(DirtyRectangles, EveryChangeDrawnWhereItChangedEqualsAWholeRedraw) {
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"nothing", [] {}},
        {"moved by a fraction", [&] { pieces_[0]->rectTransform()->set_anchoredPosition({61.5f, 77.25f}); }},
        {"dragged over the text", [&] { pieces_[1]->rectTransform()->set_anchoredPosition({120, 168}); }},
        {"hidden", [&] { pieces_[2]->SetActive(false); }},
        {"shown elsewhere", [&] {
             // Showing and moving fall into one frame, so the piece appears around (200, 210) and
             // not where it was hidden.
             pieces_[2]->SetActive(true);
             pieces_[2]->rectTransform()->set_anchoredPosition({200, 210});
         }},
        {"new text", [&] { text_->set_text("Storeroom 열쇠 key"); }},
        {"faded", [&] { pieces_[3]->GetComponent<engine::Image>()->set_color({1, 1, 1, 0.4f}); }},
        {"turned", [&] { pieces_[0]->transform()->set_localEulerAngles({0, 0, 90}); }},
        {"stretched", [&] { pieces_[3]->rectTransform()->set_sizeDelta({96, 20}); }},
        {"moved off the screen edge", [&] { pieces_[1]->rectTransform()->set_anchoredPosition({235, 5}); }},
        {"background tinted", [&] { background_->GetComponent<engine::Image>()->set_color({0.8f, 0.9f, 1, 1}); }},
        {"two changes far apart", [&] {
             pieces_[0]->transform()->set_localEulerAngles({0, 0, 0});
             // The piece is 96 wide by now and goes from (194, 56) to (30, 220), where it spans x
             // -18 to 78 and is cut by the screen edge. The first piece turns back near (61.5,
             // 77.25) in the same frame.
             pieces_[3]->rectTransform()->set_anchoredPosition({30, 220});
         }},
    };
    for (auto& step : steps) {
        // The change only sets state; the first tick inside Mismatches draws it.
        step.change();
        EXPECT_EQ(Mismatches(step.what), 0) << "after: " << step.what;
    }
}

TEST_F(DirtyRectangles, SeveralFramesOfChangesAccumulateCorrectly) {
    // Frames drawn only where they changed, many in a row, before one comparison.
    for (int i = 0; i < 12; ++i) {
        // Each piece moves three times; the first ends at i = 8 on (156, 134). The second is
        // hidden in the frame that moves it, i = 5, and is moved again while hidden at i = 9.
        pieces_[i % 4]->rectTransform()->set_anchoredPosition({20.0f + 17 * i, 30.0f + 13 * i});
        if (i == 5) pieces_[1]->SetActive(false);
        if (i == 8) text_->set_text("Attic " + std::to_string(i));
        engine_->Tick(1.0f / 60.0f);
    }
    // No whole redraw happens inside the loop, so an error left by any of its frames can still
    // show here.
    EXPECT_EQ(Mismatches("accumulated"), 0);
}

}  // namespace

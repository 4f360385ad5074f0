// The desktop backend on hand-made draw lists: placement and colours of triangles, textures,
// glyph quads from the atlas, the font face chosen by language, input events, sound without a
// sound card, and the idle frame that draws nothing.
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sdl/audio_worker.h"
#include "engine/sdl/font_lookup.h"
#include "engine/sdl/locale.h"
#include "engine/sdl/mixer_library.h"
#include "engine/sdl/music_player.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sound_player.h"
#include "sdl_test_support.h"

namespace {

using engine::Color32;
using engine::InputEvent;
using engine::RenderBatch;
using engine::RenderList;
using engine::sdl::SdlPlatform;
using engine::sdl::SdlPlatformOptions;
using sdltest::Describe;
using sdltest::Near;
using sdltest::Picture;

// Builds small draw lists, audio files and SDL events by hand, hands them to the SDL backend and
// checks what comes out. The drawing tests follow one path: options make a platform, a background
// list gains batches of quads, Render draws them, and a saved screenshot is read back pixel by
// pixel. Input tests push raw SDL events and compare what PollEvents returns. The sound tests go
// through the players or the platform and ask the mixer what is playing. Environment variables are
// process-wide, so tests that change them do so before the object that reads them is made or
// asked.
const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
const Color32 kGrey{128, 128, 128, 255};

// Fills in only size, language and the offscreen flag; the other options keep their defaults. The
// language matters because it decides which font face the platform's text uses.
SdlPlatformOptions Offscreen(int w, int h, const std::string& language = "English") {
    SdlPlatformOptions o;
    o.width = w;
    o.height = h;
    o.offscreen = true;
    o.language = language;
    return o;
}

// A list without batches, so rendering it alone gives a plain picture in one colour. Channels go
// from bytes to fractions, 128 becoming about 0.502, and the alpha of the given colour is ignored
// in favour of 1.
RenderList Background(int w, int h, Color32 c) {
    RenderList list;
    list.width = w;
    list.height = h;
    list.clearColor = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
    return list;
}

// Saves what the platform last drew and reads it back. A failed save is recorded but does not stop
// the function, so the picture is still opened afterwards. Each name gets its own folder, so tests
// that compare several shots need a different name for each one they keep apart. The pictures are
// sampled with y counted from the bottom, as the quads are.
Picture Shoot(SdlPlatform& p, const std::string& name) {
    auto file = (sdltest::TempDir(name) / "shot.png").string();
    EXPECT_TRUE(p.SaveScreenshot(file));
    return Picture(file);
}

// A text batch laid out with the platform's own metrics, pen at x, baseline at y.
RenderBatch TextBatch(const engine::FontMetrics& fonts, const std::u32string& text, int size, float x, float y,
                      Color32 color) {
    // One quad and one glyph entry are added per character, spaces included, so quad q always
    // belongs to glyphs[q] and owns vertices 4q to 4q+3. The pen moves by the advance, not by the
    // width of the box. bearingY is the distance from the baseline up to the top of the box, so
    // the lower edge is y + bearingY - height: with a baseline of 40, a bearing of 22 and a height
    // of 28 the box runs from 34 to 62, six pixels of it below the baseline.
    RenderBatch b;
    b.fontSize = size;
    for (char32_t ch : text) {
        engine::GlyphMetrics m = fonts.Glyph(ch, size);
        sdltest::AddQuad(b, x + m.bearingX, y + m.bearingY - m.height, m.width, m.height, color);
        b.glyphs.push_back(ch);
        x += m.advance;
    }
    return b;
}

// Opposite corners get different colours so that a picture turned upside down or mirrored cannot
// pass. The window is deliberately not square, which also shows up swapped axes.
TEST(SdlRender, TrianglesLandWhereTheEngineCountsFromTheLowerLeft) {
    SdlPlatform p(Offscreen(100, 200));
    RenderList list = Background(100, 200, kGrey);
    RenderBatch solid;
    sdltest::AddQuad(solid, 0, 0, 20, 10, kRed);     // bottom-left corner
    sdltest::AddQuad(solid, 80, 190, 20, 10, kBlue);  // top-right corner
    // Blending weighs the quad by 128/255, about 0.502. Red and blue become 128 * 0.498, about 64,
    // and green becomes 128 + 64, about 191, which is the value expected at (50, 100).
    sdltest::AddQuad(solid, 40, 90, 20, 20, Color32{0, 255, 0, 128});  // half-transparent over grey
    list.batches.push_back(solid);
    p.Render(list);
    Picture shot = Shoot(p, "placement");
    ASSERT_EQ(shot.width(), 100);
    ASSERT_EQ(shot.height(), 200);
    // The first three points lie inside the three quads and the last two outside all of them. The
    // point (5, 196) is the upper left corner: if y were counted from the top, the red quad would
    // cover it.
    struct Case {
        int x, y;
        Color32 expected;
    } cases[] = {{5, 3, kRed}, {95, 196, kBlue}, {50, 100, Color32{64, 191, 64, 255}}, {50, 20, kGrey}, {5, 196, kGrey}};
    for (auto& c : cases)
        EXPECT_TRUE(Near(shot.At(c.x, c.y), c.expected)) << c.x << "," << c.y << ": " << Describe(shot.At(c.x, c.y));
}

// The same texture is drawn twice side by side, once with white vertices and once with red. The
// result is the product of texel and vertex colour: 200 * 255 / 255 stays 200, and 200 * 0 gives
// 0, so the right half is (200, 0, 0). The picture is one flat colour, so the sampled value does
// not depend on which texel is hit.
TEST(SdlRender, TexturesAreSampledAndTintedByVertexColour) {
    auto dir = sdltest::TempDir("texture");
    auto png = (dir / "white.png").string();
    sdltest::WriteSolidPng(png, 8, 8, Color32{200, 200, 200, 255});
    SdlPlatform p(Offscreen(64, 64));
    auto texture = std::make_shared<engine::Texture>();
    texture->path = png;
    texture->width = texture->height = 8;

    RenderList list = Background(64, 64, Color32{0, 0, 0, 255});
    RenderBatch plain, tinted;
    plain.texture = tinted.texture = texture;
    sdltest::AddQuad(plain, 0, 0, 32, 64, kWhite);
    sdltest::AddQuad(tinted, 32, 0, 32, 64, Color32{255, 0, 0, 255});
    list.batches = {plain, tinted};
    p.Render(list);
    Picture shot = Shoot(p, "texture");
    EXPECT_TRUE(Near(shot.At(16, 32), Color32{200, 200, 200, 255})) << Describe(shot.At(16, 32));
    EXPECT_TRUE(Near(shot.At(48, 32), Color32{200, 0, 0, 255})) << Describe(shot.At(48, 32));
}

// The quad is red on purpose. Were the batch drawn without its texture, the vertex colour would
// fill the window, so grey at the centre shows that the whole batch was skipped.
TEST(SdlRender, AnImageThatCannotBeReadDrawsNothing) {
    SdlPlatform p(Offscreen(32, 32));
    auto texture = std::make_shared<engine::Texture>();
    texture->path = "/nonexistent/picture.png";
    RenderList list = Background(32, 32, kGrey);
    RenderBatch b;
    b.texture = texture;
    sdltest::AddQuad(b, 0, 0, 32, 32, kRed);
    list.batches.push_back(b);
    p.Render(list);
    EXPECT_TRUE(Near(Shoot(p, "missing").At(16, 16), kGrey));
}

// Checks the metrics first, then lays text out with them and looks for ink in each box. This ties
// the two together: a glyph drawn away from the box its own metrics describe leaves that box
// empty.
TEST(SdlText, GlyphQuadsShowTheCharactersInTheirBoxes) {
    SdlPlatform p(Offscreen(400, 100, "Korean"));
    const engine::FontMetrics& fonts = p.Fonts();
    // Real metrics, not the headless defaults: proportional Latin, square Han.
    EXPECT_GT(fonts.Glyph(U'W', 40).advance, fonts.Glyph(U'i', 40).advance);
    // A Han character takes a full square of the font size, so size 40 gives an advance of 40,
    // with one pixel allowed for rounding.
    EXPECT_NEAR(fonts.Glyph(U'你', 40).advance, 40, 1);
    EXPECT_GT(fonts.LineHeight(40), 40);
    // A space has no box but still an advance. Its quad is therefore empty, which is why the ink
    // check further down skips it.
    EXPECT_EQ(fonts.Glyph(U' ', 40).width, 0);

    RenderList list = Background(400, 100, Color32{0, 0, 0, 255});
    list.batches.push_back(TextBatch(fonts, U"你本 本棚 한어", 30, 10, 40, kWhite));
    p.Render(list);
    Picture shot = Shoot(p, "glyphs");
    // Each character's box holds ink; below the descenders the background stays.
    auto inkIn = [&](int x0, int x1, int y0, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) lit += shot.At(x, y).r > 128;
        return lit;
    };
    const auto& b = list.batches[0];
    for (size_t q = 0; q < b.glyphs.size(); ++q) {
        if (b.glyphs[q] == U' ') continue;
        // Vertex 4q is the lower left corner and 4q+2 the upper right one. Character 3, the second
        // 本, thus has its corners in vertices 12 and 14.
        auto ll = b.vertices[4 * q].position, ur = b.vertices[4 * q + 2].position;
        EXPECT_GT(inkIn(int(ll.x), int(ur.x), int(ll.y), int(ur.y)), 10) << "character " << q;
    }
    // The baseline lies at 40, so glyphs may reach 15 pixels below it before they touch this
    // strip.
    EXPECT_EQ(inkIn(0, 400, 0, 25), 0);
}

// Three platforms are used, because an atlas remembers what it has drawn: one draws only the
// title, one draws the title and then the crowd, and one draws only the crowd. Comparisons are
// limited to bands of rows, 300 to 400 for the title and 0 to 295 for the crowd, so that each
// reference picture needs to hold only its own part.
TEST(SdlText, TextLooksTheSameAfterTheAtlasGrowsInTheFrame) {
    // A title is drawn alone into a fresh atlas; then a frame draws it again before many large
    // characters that overflow the atlas, which grows while the frame's glyphs are placed. The
    // title (placed before the growth), the characters and the kept picture of the frames after
    // must all match what fresh atlases draw.
    const int w = 600, h = 400;
    const Color32 kInk{35, 48, 63, 255};
    auto title = [](const engine::FontMetrics& fonts) { return TextBatch(fonts, U"ヒント 2", 40, 20, 340, kWhite); };
    std::u32string many;
    // 120 consecutive code points from the start of the main Han block, each of them a different
    // glyph, so no atlas entry can be shared between them.
    for (char32_t c = 0x4E00; c < 0x4E00 + 120; ++c) many.push_back(c);
    // Fifteen a row at size 64 in the lower part of the screen (rows further down fall off it).
    auto crowd = [&](const engine::FontMetrics& fonts) {
        RenderBatch all;
        for (size_t row = 0; row * 15 < many.size(); ++row) {
            // Baselines go down by 70 from 230: 230, 160, 90, 20 and then below zero. Size 64
            // keeps even the top row under the title's band, which starts at 300. A row of fifteen
            // is about 960 wide, so it also runs off the right edge of the 600 pixel window.
            RenderBatch line = TextBatch(fonts, many.substr(row * 15, 15), 64, 0, 230 - 70 * static_cast<float>(row), kInk);
            for (auto& v : line.vertices) all.vertices.push_back(v);
            // The indices of a line count from its own first vertex and must be shifted past the
            // quads already gathered. The second row starts after 15 glyphs, so its indices are
            // raised by 60. This has to be computed before the line's glyphs are appended below,
            // or the row would point past its own vertices.
            int base = static_cast<int>(all.glyphs.size()) * 4;
            for (int i : line.indices) all.indices.push_back(base + i);
            all.glyphs.insert(all.glyphs.end(), line.glyphs.begin(), line.glyphs.end());
            all.fontSize = 64;
        }
        return all;
    };
    // Returns an empty string when the rows y0 up to but not including y1 match within a tolerance
    // of 2, and otherwise a description of the first pixel that does not. Comparing the result
    // with "" therefore prints the place and both colours on failure.
    auto pixelsDiffer = [&](const Picture& a, const Picture& b, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x)
                if (!Near(a.At(x, y), b.At(x, y), 2)) return "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                                                               Describe(a.At(x, y)) + " instead of " + Describe(b.At(x, y));
        return std::string();
    };

    SdlPlatform fresh(Offscreen(w, h, "Japanese"));
    RenderList titleOnly = Background(w, h, kGrey);
    titleOnly.batches.push_back(title(fresh.Fonts()));
    fresh.Render(titleOnly);
    Picture freshTitle = Shoot(fresh, "atlas_fresh_title");

    SdlPlatform p(Offscreen(w, h, "Japanese"));
    RenderList first = Background(w, h, kGrey);
    first.batches.push_back(title(p.Fonts()));
    p.Render(first);
    // Copying the first list keeps the title as the first batch, so its glyphs are placed before
    // those of the crowd make the atlas grow.
    RenderList grown = first;
    grown.batches.push_back(crowd(p.Fonts()));
    p.Render(grown);
    Picture afterGrowth = Shoot(p, "atlas_grown");
    EXPECT_EQ(pixelsDiffer(afterGrowth, freshTitle, 300, h), "") << "the title after the atlas grew";
    // The same list again, unchanged, so that this shot covers the picture the platform keeps
    // between frames.
    p.Render(grown);
    EXPECT_EQ(pixelsDiffer(Shoot(p, "atlas_kept"), freshTitle, 300, h), "") << "the kept picture of the next frame";

    // The characters that made it grow look as they do when an atlas holds nothing else.
    SdlPlatform freshCrowd(Offscreen(w, h, "Japanese"));
    RenderList crowdOnly = Background(w, h, kGrey);
    crowdOnly.batches.push_back(crowd(freshCrowd.Fonts()));
    freshCrowd.Render(crowdOnly);
    // The first render fills the atlas; the repeat has an unchanged list. The two renders that
    // follow each change the background, so the final picture is drawn by an atlas that already
    // holds every character, and it ends on the same grey as the picture it is compared with.
    freshCrowd.Render(crowdOnly);
    RenderList crowdAgain = crowdOnly;
    crowdAgain.clearColor = {0, 0, 0, 1};  // a changed background: everything is drawn again
    freshCrowd.Render(crowdAgain);
    crowdAgain.clearColor = crowdOnly.clearColor;
    freshCrowd.Render(crowdAgain);
    EXPECT_EQ(pixelsDiffer(afterGrowth, Shoot(freshCrowd, "atlas_fresh_crowd"), 0, 295), "") << "the characters that grew it";
}

TEST(SdlText, HanCharactersFollowTheLanguageFace) {
    // U+753B (picture) is drawn differently in Japanese, Simplified and Traditional Chinese.
    auto draw = [](const std::string& language) {
        SdlPlatform p(Offscreen(120, 120, language));
        RenderList list = Background(120, 120, Color32{0, 0, 0, 255});
        list.batches.push_back(TextBatch(p.Fonts(), U"画", 100, 10, 20, kWhite));
        p.Render(list);
        return Shoot(p, "face_" + language);
    };
    Picture jp = draw("Japanese"), sc = draw("ChineseSimplified"), tc = draw("ChineseTraditional");
    // Only differences above 100 in the red channel count, so slightly different edge smoothing is
    // not taken for another glyph shape.
    auto differing = [](const Picture& a, const Picture& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += std::abs(a.At(x, y).r - b.At(x, y).r) > 100;
        return n;
    };
    EXPECT_GT(differing(jp, sc), 30);
    EXPECT_GT(differing(sc, tc), 30);
}

TEST(SdlText, FontFacesByLanguage) {
    // The game's own faces, found among the build's resources, the Latin face for other languages.
    struct Case {
        const char *language, *file;
    } cases[] = {{"Japanese", "Fonts/NotoSansCJK-JP.otf"},       {"Korean", "Fonts/NotoSansCJK-KR.otf"},
                 {"ChineseSimplified", "Fonts/NotoSansCJK-SC.otf"}, {"Chinese", "Fonts/NotoSansCJK-SC.otf"},
                 {"ChineseTraditional", "Fonts/NotoSansCJK-HK.otf"}, {"English", "Fonts/NotoSansCJK-Latin.otf"},
                 {"French", "Fonts/NotoSansCJK-Latin.otf"}};
    // Only the end of the path is compared, since the folder in front depends on where the build
    // keeps its resources. Index 0 is expected throughout because each language has a file of its
    // own.
    for (auto& c : cases) {
        engine::sdl::FontFace face = engine::sdl::FindFace(c.language);
        EXPECT_EQ(face.index, 0) << c.language;
        EXPECT_TRUE(face.file.ends_with(c.file)) << face.file;
    }
    // A root without the faces is passed over; none holding them names the face missing.
    const std::string built = engine::sdl::DefaultFontRoots().back();
    EXPECT_EQ(engine::sdl::FindFace("Korean", {"/nonexistent", built}).file, built + "/Fonts/NotoSansCJK-KR.otf");
    try {
        // Reaching the line after this call means nothing was thrown, so the failure is added by
        // hand. The message must name both the file looked for and the root searched.
        engine::sdl::FindFace("Korean", {"/nonexistent"});
        ADD_FAILURE() << "a face was found where there is none";
    } catch (const engine::sdl::FontNotFound& e) {
        EXPECT_NE(std::string(e.what()).find("Fonts/NotoSansCJK-KR.otf"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("/nonexistent"), std::string::npos) << e.what();
    }
}

TEST(SdlText, OneFaceServesEverySizeInAnyOrder) {
    // The atlas keeps one opened face and sets its size per call: metrics asked for in a mixed
    // order must be those of fresh atlases asked for that size alone.
    SdlPlatform mixedPlatform(Offscreen(32, 32, "Korean"));
    const engine::FontMetrics& mixed = mixedPlatform.Fonts();
    // Size 20 comes back after 48, so a size left over from the previous call would give the third
    // character metrics more than twice too large.
    const int sizes[] = {20, 48, 20, 32, 48};
    const char32_t chars[] = {U'A', U'g', U'鍵', U'W', U'열'};
    std::vector<engine::GlyphMetrics> got;
    // All mixed metrics are collected before any are compared, so the order of requests is exactly
    // the one in the arrays.
    for (int i = 0; i < 5; ++i) got.push_back(mixed.Glyph(chars[i], sizes[i]));
    for (int i = 0; i < 5; ++i) {
        // A new atlas for each entry has been asked for one size only, which makes it a reference
        // free of earlier calls.
        engine::sdl::GlyphAtlas single(engine::sdl::FindFace("Korean"));
        engine::GlyphMetrics want = single.Glyph(chars[i], sizes[i]);
        EXPECT_EQ(got[i].advance, want.advance) << i;
        EXPECT_EQ(got[i].height, want.height) << i;
        EXPECT_EQ(got[i].bearingY, want.bearingY) << i;
        EXPECT_EQ(mixed.LineHeight(sizes[i]), single.LineHeight(sizes[i])) << i;
        EXPECT_EQ(mixed.Ascent(sizes[i]), single.Ascent(sizes[i])) << i;
    }
    EXPECT_GT(mixed.LineHeight(48), mixed.LineHeight(20));
}

TEST(SdlLocale, PreferredLocalesMapToEngineLanguages) {
    // For Chinese the country decides the script: TW, HK and MO give Traditional, while CN and a
    // missing country give Simplified. The pair "ZH", "tw" shows that letter case does not matter,
    // and a language the engine does not list becomes "Unknown".
    struct Case {
        const char *language, *country, *expected;
    } cases[] = {{"zh", "TW", "ChineseTraditional"}, {"zh", "HK", "ChineseTraditional"}, {"zh", "MO", "ChineseTraditional"},
                 {"zh", "CN", "ChineseSimplified"},  {"zh", "", "ChineseSimplified"},    {"ZH", "tw", "ChineseTraditional"},
                 {"ja", "JP", "Japanese"},           {"ko", "KR", "Korean"},             {"en", "GB", "English"},
                 {"pt", "BR", "Portuguese"},         {"nb", "NO", "Norwegian"},          {"sw", "KE", "Unknown"}};
    for (auto& c : cases) EXPECT_EQ(engine::sdl::LanguageForLocale(c.language, c.country), c.expected) << c.language << "-" << c.country;

    setenv("LANG", "zh_TW.UTF-8", 1);
    EXPECT_EQ(engine::sdl::PreferredLanguage(), "ChineseTraditional");
    // The C locale names no language, and LANGUAGE is removed because it could name one by itself.
    // With neither to go by, the answer falls back to English.
    setenv("LANG", "C", 1);
    unsetenv("LANGUAGE");
    EXPECT_EQ(engine::sdl::PreferredLanguage(), "English");
}

TEST(SdlInput, EventsBecomeGameScreenInput) {
    SdlPlatform p(Offscreen(100, 200));
    std::vector<InputEvent> out;
    p.PollEvents(out);  // whatever start-up queued
    out.clear();

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    // SDL copies the event into its queue, so the same struct can be altered and pushed again;
    // fields not touched keep their earlier values.
    SDL_PushEvent(&e);
    e.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&e);
    e.button.which = SDL_TOUCH_MOUSEID;  // the copy SDL makes of a touch: left out
    SDL_PushEvent(&e);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    // Finger positions are fractions of the window measured from the top left. In a window of 100
    // by 200, 0.5 gives x = 50, and 0.25 gives 50 from the top, which is y = 150 from the bottom.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    SDL_PushEvent(&f);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&k);
    k.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&k);
    k.key.repeat = 1;  // a held key is one back press
    SDL_PushEvent(&k);

    p.PollEvents(out);
    // Seven events were pushed and five come out: the mouse copy of a touch and the repeated key
    // are dropped. The size is asserted because the lines below index into the vector.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].type, InputEvent::Type::MouseDown);
    EXPECT_EQ(out[0].button, 0);
    // SDL counts y from the top and the engine from the bottom, so 20 becomes 200 - 20 = 180.
    EXPECT_EQ(out[0].position, (engine::Vector2{10, 180}));
    EXPECT_EQ(out[1].button, 1);
    EXPECT_EQ(out[2].type, InputEvent::Type::TouchDown);
    EXPECT_EQ(out[2].fingerId, 7);
    EXPECT_EQ(out[2].position, (engine::Vector2{50, 150}));
    EXPECT_EQ(out[3].type, InputEvent::Type::BackKey);
    EXPECT_EQ(out[4].type, InputEvent::Type::BackKey);

    EXPECT_FALSE(p.QuitRequested());
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    // The quit event takes effect only when it is polled; until then QuitRequested stays false.
    p.PollEvents(out);
    EXPECT_TRUE(p.QuitRequested());
}

TEST(SdlWindow, IdleFramesWithoutEventsKeepThePictureAndInputRedraws) {
    SdlPlatformOptions o;
    o.width = 40;
    o.height = 40;
    SdlPlatform p(o);  // a window on the dummy video driver
    std::vector<InputEvent> out;
    p.PollEvents(out);
    // The two lists differ only in their background, so one pixel tells which of them was drawn
    // last.
    RenderList red = Background(40, 40, kRed), green = Background(40, 40, kGreen);

    // Passing false means the coming frame is not an idle one, so the red picture is certainly
    // drawn and there is something to keep.
    p.WaitForNextFrame(false);
    p.Render(red);
    p.WaitForNextFrame(true);  // nothing arrives: the next frame is not drawn
    p.Render(green);
    EXPECT_TRUE(Near(Shoot(p, "idle1").At(20, 20), kRed)) << Describe(Shoot(p, "idle1").At(20, 20));

    SDL_Event e{};
    // A user event carries no game input. It shows that the arrival of an event is enough to have
    // the next frame drawn.
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
    p.WaitForNextFrame(true);
    p.PollEvents(out);
    p.Render(green);
    EXPECT_TRUE(Near(Shoot(p, "idle2").At(20, 20), kGreen));
}

// One shortcut switches fullscreen on and the other off again, so both are seen to toggle the same
// state.
TEST(SdlWindow, F11AndAltEnterToggleFullscreen) {
    SdlPlatformOptions o;
    o.width = 40;
    o.height = 40;
    SdlPlatform p(o);
    std::vector<InputEvent> out;
    p.PollEvents(out);
    ASSERT_FALSE(p.Fullscreen());
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&k);
    p.PollEvents(out);
    EXPECT_TRUE(p.Fullscreen());
    k.key.keysym.sym = SDLK_RETURN;
    k.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&k);
    p.PollEvents(out);
    EXPECT_FALSE(p.Fullscreen());
    // Both shortcuts are used up by the platform and do not reach the game as input.
    EXPECT_TRUE(out.empty());
}

TEST(SdlSound, PlaysOnADeviceAndIsQuietlyOffWithout) {
    auto wav = (sdltest::TempDir("sound") / "tone.wav").string();
    sdltest::WriteToneWav(wav, 0.5f);
    {
        engine::sdl::SoundPlayer player(true);  // the dummy audio driver
        player.OpenInBackground();
        player.Play(wav);  // at once: the first sound waits for the device rather than being lost
        EXPECT_TRUE(player.Playing());
        EXPECT_TRUE(player.on());
        player.Play("/nonexistent/sound.wav");  // logged, nothing else
    }
    // The driver name is read when a device is opened, so it is changed after the first player has
    // gone out of scope and before the second one tries.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::sdl::SoundPlayer off(true);
    EXPECT_FALSE(off.on());  // tries the device now
    // A working driver is available again, yet the player stays off: a device that failed to open
    // is not tried anew by Play.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    off.Play(wav);
    EXPECT_FALSE(off.Playing());
}

TEST(SdlSound, MusicLoopsAndFadesAndAnUnreadableFileIsLoggedAndLeavesItSilent) {
    auto dir = sdltest::TempDir("music");
    auto wav = (dir / "loop.wav").string();
    sdltest::WriteToneWav(wav, 0.5f);
    std::ofstream(dir / "broken.wav") << "RIFF?";
    engine::sdl::SoundPlayer player(true);
    // Asking whether sound is on also opens the device, which must have happened before the mixer
    // is asked about music below.
    ASSERT_TRUE(player.on());
    const engine::sdl::MixerLibrary* mix = engine::sdl::MixerLibrary::Get();
    engine::LogCapture log;
    {
        // The music player uses the sound player's device, so it is declared after it and
        // destroyed first. The inner scope ends it while the device is still open, so the check
        // after the scope sees the music stopped by the music player's own end.
        engine::sdl::MusicPlayer music(player);
        music.Play(wav, 100);
        EXPECT_TRUE(mix->PlayingMusic());
        // A stop with a duration begins a fade and returns while the music is still sounding, so
        // the next call arrives in the middle of it.
        music.Stop(500);
        EXPECT_EQ(mix->FadingMusic(), MIX_FADING_OUT);
        music.Play(wav, 0);  // starts once the fade has ended
        EXPECT_TRUE(mix->PlayingMusic());
        EXPECT_NE(mix->FadingMusic(), MIX_FADING_OUT);
        music.Play((dir / "broken.wav").string(), 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot read sound " + (dir / "broken.wav").string()));
        EXPECT_EQ(mix->FadingMusic(), MIX_FADING_OUT);  // what played fades away
    }
    EXPECT_FALSE(mix->PlayingMusic());
}

TEST(SdlSound, AnAmbienceAskedForBeforeTheDeviceOpensWaitsForItAndStartsWithTheFirstSound) {
    auto dir = sdltest::TempDir("ambience");
    engine::AudioClip loop, click;
    loop.file = (dir / "loop.wav").string();
    click.file = (dir / "click.wav").string();
    sdltest::WriteToneWav(loop.file, 0.5f);
    sdltest::WriteToneWav(click.file, 2.0f);
    SdlPlatformOptions o;
    o.width = 40;
    o.height = 40;
    SdlPlatform p(o);
    const engine::sdl::MixerLibrary* mix = engine::sdl::MixerLibrary::Get();
    ASSERT_TRUE(mix);
    // The request is only remembered here, as opening the device is left to the first sound. The
    // pause that follows gives a wrongly started opening time to show itself.
    p.PlayMusic(loop, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(mix->PlayingMusic()) << "the first frames opened the device";
    p.PlaySound(click);
    // Asks up to 500 times with 10 ms between, about five seconds at most, then gives the final
    // answer. Opening the device runs in the background, so a single check could come too early.
    auto eventually = [](auto holds) {
        for (int i = 0; i < 500 && !holds(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return holds();
    };
    // The platform answers once the device is open, after which the mixer may be asked directly.
    ASSERT_TRUE(eventually([&] { return p.IsSoundPlaying(); }));
    EXPECT_TRUE(eventually([&] { return mix->PlayingMusic() != 0; }));
}

TEST(SdlSound, TheAudioWorkerRunsCallsInOrderOffTheCallingThread) {
    // These are declared before the worker and captured by reference, so they outlive it and any
    // call it still runs.
    std::vector<int> ran;
    std::thread::id caller = std::this_thread::get_id(), worker;
    engine::sdl::AudioWorker audio;
    for (int i = 0; i < 3; ++i)
        audio.Post([&, i] {
            ran.push_back(i);
            worker = std::this_thread::get_id();
        });
    // Waits until the posted calls have run. Only after this may the test read the vector and the
    // thread id without a lock.
    audio.Flush();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(worker, caller);
}

}  // namespace

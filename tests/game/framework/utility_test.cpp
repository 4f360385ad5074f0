/*
 * Checks the ZLUtility helpers against values worked out by hand, in two groups. The first calls
 * them with plain values: time texts, numbers, colours, plane geometry, random picks and file
 * tests. The second, after the later block of includes, builds an engine::Engine at the start of
 * each test, because it works on scene objects, input, the system language or a texture. There a
 * Tick comes between queuing input or destroying children and checking the outcome.
 */
#include "game/framework/utility.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Vector2;
using Zell::ZLUtility;

// Compares each coordinate with an absolute slack, since float rotations leave small remainders:
// cos(π/2) comes out near −4e-8 rather than 0.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

// 90000 s is 25 hours and reads 01:00:00, so hours wrap after a day. Without the hour part, 3725 s
// (1 h 2 min 5 s) reads 02:05: the hour is dropped, not folded into 62 minutes.
TEST(ZLUtilityTime, TimeToString) {
    struct Case {
        int32_t time;
        bool isHour;
        const char* text;
    } cases[] = {
        {3725, true, "01:02:05"}, {3725, false, "02:05"},  {59, false, "00:59"},  {0, true, "00:00:00"},
        {0, false, "00:00"},      {90000, true, "01:00:00"}, {599, false, "09:59"}, {600, false, "10:00"},
        {86399, true, "23:59:59"}, {36000, true, "10:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZLUtility::TimeToString(c.time, c.isHour), c.text) << c.time;
}

// The time stamp is the local wall clock: UTC moved by the zone's offset, in each zone.
TEST(ZLUtilityTime, TimeStampCountsLocalWallClockFromTheEpoch) {
    const char* saved = std::getenv("TZ");
    // Copied before the loop, because setenv may invalidate the text that getenv pointed to.
    // Afterwards `saved` only tells whether TZ was set at all.
    const std::string before = saved ? saved : "";
    // A POSIX TZ text counts hours west of UTC, so its sign is opposite to `offset`: EST5 is
    // −18000 s, CST-8 is +28800 s and IST-5:30 is +19800 s.
    struct Zone {
        const char* tz;
        long offset;  // seconds east of UTC
    } zones[] = {{"UTC0", 0}, {"EST5", -5 * 3600}, {"CST-8", 8 * 3600}, {"IST-5:30", 5 * 3600 + 1800}};
    for (const Zone& z : zones) {
        ::setenv("TZ", z.tz, 1);
        ::tzset();
        const long utc = static_cast<long>(std::time(nullptr));
        // The clock is read twice, here and just above, so a slack of 2 s covers a second that
        // turns over in between.
        EXPECT_NEAR(ZLUtility::GetTimeStamp(), utc + z.offset, 2) << z.tz;
    }
    // Puts the zone back for the tests that follow in this process. A TZ that was not set is
    // removed again rather than left as an empty text, which is a different setting.
    if (saved) ::setenv("TZ", before.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

TEST(ZLUtilityNumbers, IsOddAndAbs) {
    // In C++ −3 % 2 is −1, so a comparison of the remainder with 1 alone would miss negative odd
    // numbers.
    EXPECT_TRUE(ZLUtility::IsOdd(-3));
    EXPECT_TRUE(ZLUtility::IsOdd(1));
    EXPECT_FALSE(ZLUtility::IsOdd(-4));
    EXPECT_FALSE(ZLUtility::IsOdd(0));
    EXPECT_EQ(ZLUtility::Abs(-7), 7);
    EXPECT_EQ(ZLUtility::Abs(7), 7);
    // The positive counterpart, 2147483648, does not fit in 32 bits, so the smallest value comes
    // back unchanged and still negative.
    EXPECT_EQ(ZLUtility::Abs(INT32_MIN), INT32_MIN);
}

TEST(ZLUtilityNumbers, RandomSeedsVary) {
    std::vector<int32_t> seeds;
    for (int i = 0; i < 8; ++i) seeds.push_back(ZLUtility::GetRandomSeed());
    // std::unique only drops neighbours, so equal seeds are first brought together. What remains
    // is the number of different seeds; repeats are allowed as long as not all eight agree.
    std::sort(seeds.begin(), seeds.end());
    EXPECT_GT(std::unique(seeds.begin(), seeds.end()) - seeds.begin(), 1);
}

TEST(ZLUtilityColours, ColorToHexRoundsHalfToEven) {
    EXPECT_EQ(ZLUtility::ColorToHex(Color(1, 1, 1, 1)), "FFFFFFFF");
    EXPECT_EQ(ZLUtility::ColorToHex(Color(0.5f, 0, 1, 0.5f)), "8000FF80");  // 127.5 → 128
    // 10.5 goes to 10 (0A) and 11.5 to 12 (0C), each to its even neighbour; rounding halves up
    // would give 0B for the first.
    EXPECT_EQ(ZLUtility::ColorToHex(Color(10.5f / 255, 11.5f / 255, 0, 0)), "0A0C0000");
    // 2 × 255 is 510, or 1FE in hex, so a channel above 1 makes the text longer than eight digits.
    EXPECT_EQ(ZLUtility::ColorToHex(Color(2, 0, 0, 0)), "1FE000000");  // not clamped
}

TEST(ZLUtilityColours, HexToColor) {
    const Color c = ZLUtility::HexToColor("FF000080");
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0);
    EXPECT_FLOAT_EQ(c.b, 0);
    // 0x80 is 128, and 128 / 255 is about 0.50196.
    EXPECT_NEAR(c.a, 0.502f, 1e-3f);
    // Lower-case digits are read as well, while the text written back is upper-case.
    EXPECT_EQ(ZLUtility::ColorToHex(ZLUtility::HexToColor("12abCDef")), "12ABCDEF");
    // Too short, empty, a letter beyond F, a space and a sign. The last two have the right length
    // and would get past a parser like strtol, which skips leading spaces and takes a minus.
    for (const char* bad : {"FF0000", "", "GG000080", "FF00 080", "-F000080"})
        EXPECT_THROW(ZLUtility::HexToColor(bad), std::invalid_argument) << bad;
}

TEST(ZLUtilityColours, EqualColor32ComparesAllChannels) {
    EXPECT_TRUE(ZLUtility::EqualColor32({1, 2, 3, 4}, {1, 2, 3, 4}));
    // Only the fourth channel differs, so a comparison that left out alpha would fail here.
    EXPECT_FALSE(ZLUtility::EqualColor32({1, 2, 3, 4}, {1, 2, 3, 5}));
}

// Angles are in radians and turn counter-clockwise, from the x axis towards the y axis. RotatePos
// takes the centre last: (3, 1) lies (2, 0) from (1, 1), half a turn makes that (−2, 0), and the
// result is (−1, 1).
TEST(ZLUtilityGeometry, Rotations) {
    Vector2 v{1, 0};
    ZLUtility::RotateSelf(engine::Mathf::PI / 2, v);
    ExpectNear(v, {0, 1});
    ExpectNear(ZLUtility::RotatePos(engine::Mathf::PI, {3, 1}, {1, 1}), {-1, 1});
}

// The first point is the corner and the result is in degrees: from (1, 1) the arms are (1, 0) and
// (0, 4), which gives 90. In the last case one arm has no length, and the answer is exactly 0
// rather than NaN.
TEST(ZLUtilityGeometry, Angle) {
    EXPECT_NEAR(ZLUtility::Angle({1, 1}, {2, 1}, {1, 5}), 90, 1e-4f);
    EXPECT_NEAR(ZLUtility::Angle({0, 0}, {1, 0}, {-1, 0}), 180, 1e-4f);
    EXPECT_EQ(ZLUtility::Angle({2, 2}, {2, 2}, {3, 3}), 0);
}

// `k` is the slope of the line through `pLine`, and the foot is where the perpendicular from
// `pOut` meets it. For y = x + 1 and (0, 3) that is (1, 2): the way there, (1, −1), is at right
// angles to the line's direction (1, 1).
TEST(ZLUtilityGeometry, GetProjectivePoint) {
    struct Case {
        Vector2 pLine;
        float k;
        Vector2 pOut, expected;
    } cases[] = {
        {{0, 0}, 0, {3, 4}, {3, 0}},   // onto the x axis
        {{0, 0}, 1, {2, 0}, {1, 1}},   // onto y = x
        {{0, 1}, 1, {0, 3}, {1, 2}},   // onto y = x + 1
        {{5, 5}, -1, {0, 0}, {5, 5}},  // onto y = 10 − x
        {{1, 2}, 2, {1, 2}, {1, 2}},   // a point on the line is its own foot
    };
    for (const auto& c : cases) {
        Vector2 foot;
        ZLUtility::GetProjectivePoint(c.pLine, c.k, c.pOut, foot);
        ExpectNear(foot, c.expected);
    }
}

TEST(ZLUtilityGeometry, GetTargetAngleTurnsUpTowardsTheTarget) {
    struct Case {
        Vector2 target;
        float zDegrees;  // as eulerAngles reads it, in [0, 360)
    } cases[] = {
        {{1, 0}, 270},    // to the right: clockwise, −90
        {{-1, 0}, 90},    // to the left: counter-clockwise
        {{0, -1}, 180},   // straight down
        {{0, 1}, 0},      // straight up
        {{1, 1}, 315},    // up and right: −45
    };
    for (const auto& c : cases) {
        const auto q = ZLUtility::GetTargetAngle({0, 0}, c.target);
        const auto e = q.eulerAngles();
        // Adding 360 and taking the remainder turns −90 and 270 into the same 270, so either
        // reading of the angle passes.
        EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), c.zDegrees, 1e-3f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(e.x, 0, 1e-3f);
        // The rotation really turns up onto the target's direction.
        const auto turned = q * engine::Vector3(0, 1, 0);
        // The rotated up vector keeps its length of 1, so the target is scaled to match: (1, 1) is
        // compared as about (0.707, 0.707).
        const float len = c.target.Magnitude();
        EXPECT_NEAR(turned.x, c.target.x / len, 1e-5f);
        EXPECT_NEAR(turned.y, c.target.y / len, 1e-5f);
    }
}

TEST(ZLUtilityLists, RandomPicks) {
    std::vector<int> empty;
    // An empty list gives a default-made value, 0 for int, and the deleting variant leaves the
    // list empty.
    EXPECT_EQ(ZLUtility::GetRandomItemFromList(empty), 0);
    EXPECT_EQ(ZLUtility::GetRandomItemFromListDelete(empty), 0);
    EXPECT_TRUE(empty.empty());

    std::vector<std::string> one{"key"};
    EXPECT_EQ(ZLUtility::GetRandomItemFromList(one), "key");
    EXPECT_EQ(ZLUtility::GetRandomItemFromListDelete(one), "key");
    EXPECT_TRUE(one.empty());

    std::vector<int> many{1, 2, 3, 4, 5};
    // The loop below ends only because each draw takes one element out. The order is random, so
    // the result is sorted before it shows that nothing was lost or drawn twice.
    std::vector<int> drawn;
    while (!many.empty()) drawn.push_back(ZLUtility::GetRandomItemFromListDelete(many));
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5}));

    std::vector<int> seen(3, 0);
    const std::vector<int> three{0, 1, 2};
    // The values double as indexes into `seen`. With even odds the chance of missing one of three
    // values in 300 draws is below 1e-50, so a zero count means a pick range that leaves one out.
    for (int i = 0; i < 300; ++i) ++seen[static_cast<std::size_t>(ZLUtility::GetRandomItemFromList(three))];
    for (int count : seen) EXPECT_GT(count, 0);
}

TEST(ZLUtilityFiles, IsFileExists) {
    const auto dir = std::filesystem::temp_directory_path() / "lr_utility_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "present.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is looked for.
    std::ofstream(file) << "x";
    EXPECT_TRUE(ZLUtility::isFileExists(file.string()));
    EXPECT_FALSE(ZLUtility::isFileExists((dir / "absent.txt").string()));
    // The folder exists, but it is not a file, so the answer is still false.
    EXPECT_FALSE(ZLUtility::isFileExists(dir.string()));
    std::filesystem::remove_all(dir);
}

}  // namespace

// ---- the functions that reach the scene, input and the system ----

#include <unistd.h>

#include <filesystem>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace {

TEST(ZLUtilityScene, TopObjectsInputAndLanguage) {
    engine::Engine e;
    engine::GameObject* first = engine::GameObject::Create("Door");
    // A second root of the same name, so the lookup has to settle on the one created first.
    engine::GameObject::Create("Door");
    engine::GameObject::Create("Child", first->transform());
    EXPECT_EQ(Zell::ZLUtility::GetTopObject("Door"), first);
    EXPECT_EQ(Zell::ZLUtility::GetTopObject("Child"), nullptr) << "roots only";

    EXPECT_EQ(Zell::ZLUtility::InputDown(), -1);
    // The touch waits in the queue until the next Tick. The final 7 is the number InputDown
    // reports for it, and −1 means that no touch began.
    e.QueueInput({engine::InputEvent::Type::TouchDown, {10, 10}, 0, 7});
    e.Tick(1 / 60.f);
    EXPECT_EQ(Zell::ZLUtility::InputDown(), 7);
    e.Tick(1 / 60.f);
    EXPECT_EQ(Zell::ZLUtility::InputDown(), -1) << "only the frame the touch began";

    // Traditional Chinese is expected to give false: only the plain and the simplified setting
    // count.
    struct Row {
        engine::SystemLanguage lang;
        bool chinese;
    } rows[] = {{engine::SystemLanguage::Chinese, true},
                {engine::SystemLanguage::ChineseSimplified, true},
                {engine::SystemLanguage::ChineseTraditional, false},
                {engine::SystemLanguage::English, false}};
    for (auto& r : rows) {
        e.application().systemLanguage = r.lang;
        EXPECT_EQ(Zell::ZLUtility::IsChinese(), r.chinese) << engine::SystemLanguageName(r.lang);
    }
}

TEST(ZLUtilityScene, DestroyChildrenAndResetLocalTransform) {
    engine::Engine e;
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    for (int i = 0; i < 3; ++i) engine::GameObject::Create("C", parent->transform());
    Zell::ZLUtility::DestroyChildren(*parent->transform());
    // The children are counted after a whole frame, so the check also holds when destruction is
    // put off to the end of the frame.
    e.Tick(1 / 60.f);
    EXPECT_EQ(parent->transform()->childCount(), 0);

    // Moves position, rotation and scale all away from their defaults, so leaving out one part of
    // the reset would show.
    parent->transform()->set_localPosition({1, 2, 3});
    parent->transform()->SetLocalRotationZ(45);
    parent->transform()->set_localScale({2, 2, 2});
    Zell::ZLUtility::ResetLocalTransform(*parent->transform());
    EXPECT_EQ(parent->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(parent->transform()->localEulerZ(), 0);
    EXPECT_EQ(parent->transform()->localScale(), engine::Vector3(1, 1, 1));
}

TEST(ZLUtilityScene, SaveJPGWritesAJpegAndReportsAMissingPicture) {
    // The process id in the name keeps test runs that overlap from sharing a folder.
    auto dir = std::filesystem::temp_directory_path() / ("lr-jpg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A 4 x 4 PNG made with the same library.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 30, 30, 255));
    std::string png = (dir / "pic.png").string();
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    SDL_FreeSurface(s);

    engine::Engine e;
    engine::Texture texture;
    // Only the path is set, so SaveJPG has to get its picture from that file.
    texture.path = png;
    std::string jpg = (dir / "pic.jpg").string();
    ASSERT_TRUE(Zell::ZLUtility::SaveJPG(jpg, texture));
    auto bytes = std::filesystem::file_size(jpg);
    ASSERT_GT(bytes, 3u);
    std::FILE* f = std::fopen(jpg.c_str(), "rb");
    unsigned char magic[3] = {};
    ASSERT_EQ(std::fread(magic, 1, 3, f), 3u);
    std::fclose(f);
    EXPECT_EQ(magic[0], 0xFF);
    EXPECT_EQ(magic[1], 0xD8) << "a JPEG starts with the SOI marker";

    texture.path = (dir / "missing.png").string();
    // A source picture that is not there is reported by the return value and not by an exception.
    EXPECT_FALSE(Zell::ZLUtility::SaveJPG(jpg, texture));
    std::filesystem::remove_all(dir);
}

// RenederSorting accepts this plain struct, so all it asks of a drawable is the two sorting
// numbers and a transform().
struct Drawable {
    int sortingLayerID, sortingOrder;
    engine::Transform* t;
    engine::Transform* transform() const { return t; }
};

TEST(ZLUtilityScene, RenederSortingByLayerThenOrderThenDepth) {
    engine::Engine e;
    auto at = [](float z) {
        auto* go = engine::GameObject::Create("D");
        go->transform()->set_localPosition({0, 0, z});
        return go->transform();
    };
    // Each pair has a lower key that would decide the other way. `a` has the larger order and z
    // than `b` but the smaller layer, and a smaller z than `d` but the larger order. Only z tells
    // `a` from `c`.
    Drawable a{0, 5, at(3)}, b{1, 0, at(0)}, c{0, 5, at(1)}, d{0, 2, at(9)};
    EXPECT_EQ(Zell::ZLUtility::RenederSorting(a, b), -1) << "layer first";
    EXPECT_EQ(Zell::ZLUtility::RenederSorting(a, d), 1) << "then order";
    EXPECT_EQ(Zell::ZLUtility::RenederSorting(a, c), 1) << "then z";
    EXPECT_EQ(Zell::ZLUtility::RenederSorting(a, a), 0);
}

}  // namespace

/*
 * Turns the tiles of a jigsaw and reads the story's bool to learn whether it counts as solved.
 * Clicks run through the engine's input and cover the turning and its sound, while Turn followed
 * by Check skips input and tries the angle rule alone. Loops over several cases clear the bool
 * before each one, since a true left over would hide a failure. The last test builds its own small
 * jigsaw in code.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/puzzles/jigsaw.h"
#include "locks_fixture.h"

namespace puzzletest {
namespace {

class JigsawTest : public LocksFixture {
protected:
    // Sets the z angles of P0..P3.
    void Turn(std::initializer_list<float> angles) {
        int i = 0;
        for (float a : angles) Find("P" + std::to_string(i++))->transform()->set_localEulerAngles({0, 0, a});
    }
    void Check() { Get<PinTuMgr>("Jigsaw")->MatchTrueOrder(); }
};

struct TurnCase {
    float start;
    int clicksToUpright;
};

TEST_F(JigsawTest, ATileStandsUprightAfterTheClicksThatTurnItBackToZero) {
    // A click adds 90 degrees: 270 reaches 360, which reads 0, after one click, 180 needs two and
    // 90 needs three. That makes the six sounds counted at the end.
    for (TurnCase c : {TurnCase{270, 1}, TurnCase{90, 3}, TurnCase{180, 2}}) {
        SCOPED_TRACE(c.start);
        Turn({c.start, 0, 0, 0});
        story->SetBooleanVariable("IsAllTrueMatch", false);
        // Starts at 1 to stop one click short, so the puzzle can be seen unsolved just before the
        // last click.
        for (int i = 1; i < c.clicksToUpright; ++i) Click("P0");
        EXPECT_FALSE(Solved());
        Click("P0");
        EXPECT_FLOAT_EQ(Find("P0")->transform()->localEulerZ(), 0);
        EXPECT_TRUE(Solved());
    }
    EXPECT_EQ(Clip1(), 6) << "a click sound for every click, the successful ones too";
}

struct AngleCase {
    const char* what;
    std::initializer_list<float> angles;
    bool solves;
};

TEST_F(JigsawTest, OnlyAnglesFromZeroToUnderOneDegreeCountAndTheWalkNeedsEveryTile) {
    // The last two cases put the wrong tile at either end: a walk that kept only the last tile's
    // result, or stopped before it, would solve one of them.
    const AngleCase cases[] = {
        {"all at 0", {0, 0, 0, 0}, true},
        {"0.5 is upright", {0.5f, 0, 0, 0.5f}, true},
        {"a full turn reads 0", {360, 720, 0, 0}, true},
        {"359.9 is not", {359.9f, 0, 0, 0}, false},
        {"-0.5 reads 359.5", {0, -0.5f, 0, 0}, false},
        {"1 is not", {0, 0, 1, 0}, false},
        {"the first tile wrong, the others right", {90, 0, 0, 0}, false},
        {"only the last tile wrong", {0, 0, 0, 270}, false},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.what);
        story->SetBooleanVariable("IsAllTrueMatch", false);
        Turn(c.angles);
        Check();
        EXPECT_EQ(Solved(), c.solves);
    }
}

TEST_F(JigsawTest, TheExchangingFormNeitherTurnsItsTilesNorSounds) {
    // Two clicks on S0 would leave it at 180 in the turning form, so the 0 below cannot come from
    // a full turn.
    Click({"S0", "S1", "S0"});
    EXPECT_FLOAT_EQ(Find("S0")->transform()->localEulerZ(), 0);
    EXPECT_EQ(Clip1(), 0);
    EXPECT_FALSE(Solved());
}

TEST_F(JigsawTest, APositionWithoutAPictureIsReportedAndTheOthersGetTheirs) {
    engine::GameObject* root = engine::GameObject::Create("ShortJigsaw", true);
    // The root stays inactive until the tiles, the single picture path and the log capture are in
    // place, so the warning is raised where the capture can see it.
    root->SetActive(false);
    for (const char* tile : {"A", "B", "C"})
        engine::GameObject::Create(tile, root->transform(), true)->AddComponent<PinTu>();
    auto* mgr = root->AddComponent<PinTuMgr>();
    mgr->SpritesPath = {Get<PinTuMgr>("Jigsaw")->SpritesPath.at(0)};
    engine::LogCapture log;
    root->SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "3 tiles but only 1 pictures"));
    ASSERT_EQ(mgr->PinTus().size(), 3u);
    ASSERT_EQ(mgr->PinTuDict().size(), 1u);
    EXPECT_EQ(mgr->PinTuDict().at(PtPosType::One), mgr->SpritesPath[0]);
}

}  // namespace
}  // namespace puzzletest

// The load checks of the pattern lock and the turn lock: what a scene can get wrong is reported
// before play, naming the file and the object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_loader.h"
#include "game/core/register_game_types.h"

namespace {

TEST(PatternLockChecks, ABrokenLockIsReportedWithItsPlace) {
    engine::Engine engine;
    RegisterGameTypes(engine.registry());
    std::vector<engine::LoadProblem> problems =
        engine::SceneLoader::Check(std::string(LR_TEST_DATA_DIR) + "/Resources/Scenes/BadPatternLocks.json");
    const char* expected[] = {
        "TuXingSuoManager on \"NoSuccessVariable\": Flowchart: flowchart \"Story\" declares no bool \"IsAllTrueMatch\"",
        "TuXingSuoManager on \"SlidingWithThreeSprites\": Flowchart: no flowchart",
        "TuXingSuoManager on \"SlidingWithThreeSprites\": SpritesPath: a sliding lock (MovedTx) needs 8 sprites",
        "TuXing on \"PieceWithoutLock\": TuXingSuoManager: the piece has no lock",
        "ShunNiSuo_Panel on \"DialOverAPatternLock\": TuXingSuoManager: the dial's slots need a lock in mode ShunNi",
    };
    for (const char* text : expected) {
        bool found = false;
        for (const auto& p : problems)
            if (p.message.find(text) != std::string::npos) found = true;
        EXPECT_TRUE(found) << text;
    }
    EXPECT_EQ(problems.size(), std::size(expected));
    for (const auto& p : problems) EXPECT_NE(p.file.find("BadPatternLocks.json"), std::string::npos) << p.ToString();
}

}  // namespace

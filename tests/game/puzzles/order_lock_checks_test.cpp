// Load checks of the order locks: a lock that cannot tell its story, or cannot work, is reported
// by the validator before play, naming its object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene_loader.h"
#include "game/core/register_game_types.h"

namespace puzzletest {
namespace {

// All the faults sit in one scene, so the check has to carry on past each of them and report the
// whole set in a single call.
TEST(OrderLockChecks, EveryMisconfiguredLockIsReportedWithItsFault) {
    engine::Engine engine;
    RegisterGameTypes(engine.registry());
    engine.resources().AddRoot(std::string(LR_TEST_DATA_DIR) + "/../../inventory/data/Resources");  // Prefabs/Item
    std::vector<engine::LoadProblem> problems =
        engine::SceneLoader::Check(std::string(LR_TEST_DATA_DIR) + "/Resources/Scenes/BadOrderLocks.json");
    // Each row pairs the beginning of a message with a text found somewhere in it. Sliders,
    // Sequence and Clock have two rows each, as one lock can have two faults.
    const char* expected[][2] = {
        {"\"Balls\": ", "declares no bool \"Missing\""},
        {"\"Q0\": ", "ColorQiouMgr: no lock for this slot"},
        {"\"Sliders\": ", "declares no bool \"Count\""},
        {"\"Sliders\": ", "TrueNum: no code"},
        {"\"NoSlider\": ", "a SliderBt needs a Slider on its object"},
        {"\"Sequence\": ", "no flowchart to tell \"Open\""},
        {"\"Sequence\": ", "TrueFirstNum: \"B\" does not begin the code \"ABC\""},
        {"\"Clock\": ", "declares no bool \"IsAllTrueMatch\""},
        {"\"Clock\": ", "ZhenEvents: no hands"},
        {"\"Hand\": ", "TrueRotate: no target for this hand"},
    };
    for (auto& e : expected) {
        SCOPED_TRACE(std::string(e[0]) + " " + e[1]);
        bool found = false;
        // Both parts must hold for the same message; otherwise the name from one problem and the
        // fault from another could pass together.
        for (auto& p : problems)
            if (p.message.starts_with(e[0]) && p.message.find(e[1]) != std::string::npos) found = true;
        EXPECT_TRUE(found);
    }
    std::string all;
    for (auto& p : problems) all += p.ToString() + "\n";
    // std::size counts the rows, so a new row needs no number changed. The joined text shows which
    // problem was unexpected.
    EXPECT_EQ(problems.size(), std::size(expected)) << all;
}

}  // namespace
}  // namespace puzzletest

// Load checks of the locks: what a scene can get wrong (a story that cannot hear the lock, a piece
// without its lock, a lock that cannot work) is reported by the validator before play, naming the
// file, the object and the component.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene_loader.h"
#include "game/register_game_types.h"

namespace puzzletest {
namespace {

using Expected = std::vector<std::pair<const char*, const char*>>;  // who (object and component), what

// Every expected problem is reported in the scene's file, and nothing else.
void ExpectProblems(const std::string& scene, const Expected& expected) {
    engine::Engine engine;
    // The types must be registered before the check, which has to know the components named in the
    // scene.
    RegisterGameTypes(engine.registry());
    engine.resources().AddRoot(std::string(LR_TEST_DATA_DIR) + "/../../inventory/data/Resources");  // Prefabs/Item
    std::vector<engine::LoadProblem> problems =
        engine::SceneLoader::Check(std::string(LR_TEST_DATA_DIR) + "/Resources/Scenes/" + scene);
    // An expected entry is met when one message both begins with `who` and contains `what`. Tying
    // `who` to the beginning keeps a problem of another object, which merely mentions this one,
    // from counting.
    for (const auto& [who, what] : expected) {
        SCOPED_TRACE(std::string(who) + what);
        bool found = false;
        for (const auto& p : problems)
            if (p.message.starts_with(who) && p.message.find(what) != std::string::npos) found = true;
        // EXPECT rather than ASSERT, so one run lists every missing problem.
        EXPECT_TRUE(found);
    }
    std::string all;
    for (const auto& p : problems) {
        all += p.ToString() + "\n";
        // Holds for unexpected problems too: whatever is reported must name the scene's own file.
        EXPECT_NE(p.file.find(scene), std::string::npos) << p.ToString();
    }
    // The search above finds only missing problems; the equal count catches surplus ones. A match
    // is not used up, so two entries must not fit the same message. On a failure the full list is
    // printed.
    EXPECT_EQ(problems.size(), expected.size()) << all;
}

TEST(LockChecks, APatternLockOrDialThatCannotWorkIsReported) {
    // The two flowchart messages differ: one lock has a story that lacks the bool, the other has
    // no flowchart at all. SlidingWithThreeSprites appears twice because the check goes on after a
    // component's first problem.
    ExpectProblems("BadPatternLocks.json",
                   {
                       {"\"NoSuccessVariable\" TuXingSuoManager: ",
                        "Flowchart: flowchart \"Story\" declares no bool \"IsAllTrueMatch\""},
                       {"\"SlidingWithThreeSprites\" TuXingSuoManager: ", "Flowchart: no flowchart"},
                       {"\"SlidingWithThreeSprites\" TuXingSuoManager: ",
                        "SpritesPath: a sliding lock (MovedTx) needs 8 sprites"},
                       {"\"PieceWithoutLock\" TuXing: ", "TuXingSuoManager: the piece has no lock"},
                       {"\"DialOverAPatternLock\" ShunNiSuo_Panel: ",
                        "TuXingSuoManager: the dial's slots need a lock in mode ShunNi"},
                   });
}

TEST(LockChecks, ATeethLockJigsawOrKeypadThatCannotWorkIsReported) {
    // The exchanging jigsaw ("SwapJigsaw") tells no story, so it needs no flowchart.
    ExpectProblems("BadTeethJigsawKeypad.json",
                   {
                       {"\"Teeth\" YaChiComponent: ",
                        "Flowchart: flowchart \"Story\" declares no bool \"IsAllTrueMatch\""},
                       {"\"LooseTooth\" YaChiEntity: ", "a YaChiEntity needs an Image on its object"},
                       {"\"LooseTooth\" YaChiEntity: ", "YaChiComponent: the tooth belongs to no lock"},
                       {"\"Jigsaw\" PinTuMgr: ", "Flowchart: no flowchart to tell \"IsAllTrueMatch\""},
                       {"\"LooseTile\" PinTu: ", "PinTuMgr: the tile belongs to no jigsaw"},
                       {"\"Keypad\" NumKeyMgr: ", "Input_Num: the keypad has no display"},
                       {"\"Keypad\" NumKeyMgr: ", "CanClear_Num: the display holds at least 1 character"},
                       {"\"Keypad\" NumKeyMgr: ", "Flowchart: flowchart \"Story\" declares no bool \"CodeRight\""},
                       {"\"LooseKey\" Num: ", "NumKeyMgr: the key belongs to no keypad"},
                   });
}

TEST(LockChecks, AnOrderLockThatCannotWorkIsReported) {
    // Problems are expected both from the locks and from their parts, such as a slot without a
    // lock or a hand without a target. TrueFirstNum has to be how the code begins: for the code
    // ABC, A would fit and B does not. Adding a faulty object to this scene means adding its entry
    // here, or the count no longer agrees.
    ExpectProblems("BadOrderLocks.json",
                   {
                       {"\"Balls\" ColorQiouMgr: ", "declares no bool \"Missing\""},
                       {"\"Q0\" QiouSlot: ", "ColorQiouMgr: no lock for this slot"},
                       {"\"Sliders\" SliderSuoMgr: ", "declares no bool \"Count\""},
                       {"\"Sliders\" SliderSuoMgr: ", "TrueNum: no code"},
                       {"\"NoSlider\" SliderBt: ", "a SliderBt needs a Slider on its object"},
                       {"\"Sequence\" XianHouSuoMgr: ", "no flowchart to tell \"Open\""},
                       {"\"Sequence\" XianHouSuoMgr: ", "TrueFirstNum: \"B\" does not begin the code \"ABC\""},
                       {"\"Clock\" ZhongMgr: ", "declares no bool \"IsAllTrueMatch\""},
                       {"\"Clock\" ZhongMgr: ", "ZhenEvents: no hands"},
                       {"\"Hand\" ZhenEvent: ", "TrueRotate: no target for this hand"},
                   });
}

}  // namespace
}  // namespace puzzletest

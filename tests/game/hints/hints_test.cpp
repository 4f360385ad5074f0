// The hint manager in the real start scene, over a fixture hint list whose hints of levels 1, 5
// and 7 are interleaved (ids 11 to 17) and a level list whose level 5 is the one to continue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_facade.h"
#include "game/core/level_system.h"
#include "game/register_game_types.h"
#include "game/framework/aes_ecb.h"
#include "game/framework/base64.h"
#include "game/save/tip_list_file.h"
#include "game/hints/tip_mgr.h"
#include "game/hints/tip_steps.h"
#include "game/ui_helpers/localization.h"
#include "game/panels/panel_stack.h"
#include "game/ui_helpers/language_file.h"
#include "scratch_disk.h"
#include "unprivileged.h"

namespace {

namespace fs = std::filesystem;

const std::string kData = std::string(LR_TEST_DATA_DIR) + "/Resources";

// Binary mode keeps the bytes as they are, so a byte order mark takes part in comparisons. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the whole game on a data folder and a language folder of its own, so a test can plant a
// saved list, start the game on it and start it again on what the first run left.
class Hints : public ::testing::Test {
protected:
    // Optional, so that one test can destroy the engine and build a new one.
    std::optional<engine::Engine> engine;
    fs::path dataDir, langRoot;

    Hints() {
        static int counter = 0;
        // The process id keeps parallel runs apart, and the counter keeps apart the tests within
        // one process.
        std::string tag = std::to_string(::getpid()) + "-" + std::to_string(counter++);
        dataDir = fs::temp_directory_path() / ("lr-hints-" + tag);
        langRoot = fs::temp_directory_path() / ("lr-hints-lang-" + tag);
        fs::create_directories(dataDir);
        fs::create_directories(langRoot / "LTLocalization");
        // Only hints 12 and 14 get a text, which leaves 13 to show what happens to a missing key.
        // The JSON is encrypted and then Base64-encoded, the form in which the game reads its
        // language files.
        std::string json = R"({"LanguageType":"English","LanguageData":{"12":"Twelve: look up","14":"Fourteen"}})";
        std::ofstream(langRoot / "LTLocalization" / "EN.txt", std::ios::binary)
            << Zell::Base64::Encode(Zell::AesEcb::Encrypt({json.begin(), json.end()}, SaveHelper::Key()));
    }
    ~Hints() override {
        // The game is stopped first, so the folders are removed when no engine is using them any
        // more.
        Stop();
        fs::remove_all(dataDir);
        fs::remove_all(langRoot);
    }
    void Stop() {
        engine.reset();
        // The panel stack and the language table live outside the engine, so destroying it does
        // not clear them. Without these resets a second Start would begin with the previous run's
        // state.
        UIManager::Reset();
        LTLocalization::Reset();
    }
    // Starts the game (again) on the same data folder and runs its first frame.
    void Start() {
        Stop();
        engine.emplace();
        // The data path and the language must be in place before the scene loads, because the hint
        // list is read, and on a first start saved, while the game comes up.
        engine->application().persistentDataPath = dataDir.string();
        engine->application().systemLanguage = engine::SystemLanguage::English;
        RegisterGameTypes(engine->registry());
        // Earlier roots win. A file put into the test's own folder therefore replaces the
        // fixture's, as the broken built-in list does further down, and the fixture's files
        // replace the game's.
        engine->resources().AddRoot(langRoot.string());
        engine->resources().AddRoot(kData);
        engine->resources().AddRoot(std::string(LR_ASSETS_DIR) + "/Resources");
        engine->resources().AddRoot(std::string(LR_GENERATED_ASSETS_DIR) + "/Resources");
        engine->LoadSceneNow("Start");
        engine->Tick(1.0f / 60.0f);
        ASSERT_NE(mgr(), nullptr);
    }
    TipMgr* mgr() const { return TipMgr::Instance(); }
    // False both when the path is not found and when the object or one of its parents is inactive.
    // The canvas itself must already exist.
    bool Active(const std::string& path) const {
        engine::Transform* t = engine::GameObject::Find("UICanvas")->transform()->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    // Each view check also requires the other view to be hidden, so both are false when the window
    // is closed or shows both.
    bool AskViewShown() const { return Active("TiShi_Panel/Frame/XunWenTran") && !Active("TiShi_Panel/Frame/BG"); }
    bool ListViewShown() const { return !Active("TiShi_Panel/Frame/XunWenTran") && Active("TiShi_Panel/Frame/BG"); }
    // The ids of the active entries, in list order.
    std::vector<int> ActiveEntries() const {
        // Looks at each entry's own flag and not at its parents, so the answer does not depend on
        // whether the window is open. Entries whose object is gone are skipped.
        std::vector<int> ids;
        for (auto& ref : mgr()->TipEventList())
            if (TipEvent* e = ref.Get(); e && e->gameObject()->activeSelf()) ids.push_back(e->tip->Id);
        return ids;
    }
    // Takes the list as an argument, so the hints in memory and those read back from the file are
    // measured in the same way.
    std::vector<int> UnlockedIn(const std::vector<Tip>& tips) const {
        std::vector<int> ids;
        for (const Tip& t : tips)
            if (t.UnLock) ids.push_back(t.Id);
        return ids;
    }
    std::string SavedFile() const { return ReadFile(dataDir / "Tip.json"); }
};

TEST_F(Hints, TheFirstStartCopiesTheBuiltInListAndBuildsOneEntryPerHint) {
    Start();
    // The same byte for byte: the first save is a copy of the built-in list, not a list with
    // changed unlock states.
    EXPECT_EQ(SavedFile(), ReadFile(kData + "/Jsons/Tip.json"));
    ASSERT_EQ(mgr()->TipEventList().size(), 7u);
    EXPECT_EQ(mgr()->FindTipById(14)->Level, 5);
    EXPECT_EQ(mgr()->FindTipById(99), nullptr);
    EXPECT_EQ(mgr()->FindTipById(12)->ToString(), "Id: 12, Level: 5, SpritePath: storeroom_hook, UnLock:False");
}

TEST_F(Hints, EntriesShowTheirPictureAndTheTextWhoseKeyIsTheirId) {
    Start();
    // The entries follow the order of the list, so index 1 is the second hint, 12.
    TipEvent* twelve = mgr()->TipEventList()[1].Get();
    ASSERT_EQ(twelve->tip->Id, 12);
    EXPECT_EQ(twelve->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text(), "Twelve: look up");
    EXPECT_EQ(twelve->GetComponent<engine::Image>()->sprite()->name, "storeroom_hook");
    // Hint 13 has no text in the fixture's language file, so its key comes back behind a marker.
    EXPECT_EQ(mgr()->TipEventList()[2].Get()->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text(),
              "[NoDefine]13");
}

TEST_F(Hints, LockedHintsShowTheAskViewAndOkClosesTheWindowAndAsksForTheVideo) {
    Start();
    UIManager::Instance()->PushPanel(UIPanelType::TiShi_Panel);
    // The level to continue is 5 and its hints are still locked, so the window asks first instead
    // of listing them.
    mgr()->OnClickTipBtn();
    EXPECT_TRUE(AskViewShown());

    engine::LogCapture log;
    mgr()->OnClickOKBtn();
    auto* fader = engine::GameObject::Find("TiShi_Panel")->GetComponent<engine::CanvasGroup>();
    // The closed window stays in the scene and is only faded out, which is why it can still be
    // found by name here.
    EXPECT_EQ(fader->alpha(), 0.0f);
    EXPECT_TRUE(log.ContainsAny("ZlSdk.OnWatchAd_ByGetAnswerTipBtn"));
    // Asking for the video unlocks nothing by itself; that is left to UpdateTipInfo.
    EXPECT_EQ(UnlockedIn(mgr()->Tips()), std::vector<int>{});
}

TEST_F(Hints, UnlockingLevelFiveShowsExactlyItsEntriesOnTheListAndInTheFileAndAfterARestart) {
    Start();
    mgr()->UpdateTipInfo(5);
    EXPECT_EQ(UnlockedIn(mgr()->Tips()), (std::vector<int>{12, 14, 17}));
    // Read back from disk while the game is still running: the unlock has to be saved at once, not
    // at shutdown.
    EXPECT_EQ(UnlockedIn(ReadTipList(SavedFile(), "Tip.json")), (std::vector<int>{12, 14, 17}));
    EXPECT_EQ(SavedFile().substr(0, 3), "\xEF\xBB\xBF");

    mgr()->OnClickTipBtn();
    EXPECT_TRUE(ListViewShown());
    EXPECT_EQ(ActiveEntries(), (std::vector<int>{12, 14, 17}));

    // A new engine on the same folder has nothing in memory, so the unlocks it shows must come
    // from the file.
    Start();
    EXPECT_EQ(UnlockedIn(mgr()->Tips()), (std::vector<int>{12, 14, 17}));
    mgr()->OnClickTipBtn();
    EXPECT_TRUE(ListViewShown());
    EXPECT_EQ(ActiveEntries(), (std::vector<int>{12, 14, 17}));
}

TEST_F(Hints, ALevelWithoutHintsHidesEveryEntryAndKeepsTheViewShownLast) {
    Start();
    mgr()->UpdateTipInfo(5);
    mgr()->OnClickTipBtn();
    // The fixture has hints for levels 1, 5 and 7 only. Level 2 offers none that could be locked
    // or unlocked, so the second click has no ground to switch views and the list from the first
    // one stays, now empty.
    GameFacade::Instance()->GetLevelSystem()->CurrLevel = GameFacade::Instance()->GetLevelSystem()->FindLevelById(2);
    mgr()->OnClickTipBtn();
    EXPECT_TRUE(ListViewShown());
    EXPECT_EQ(ActiveEntries(), std::vector<int>{});
}

TEST_F(Hints, AnUnreadableSavedListIsMovedAsideAndRebuiltFromTheBuiltInList) {
    const std::string builtIn = ReadFile(kData + "/Jsons/Tip.json");
    // In turn: JSON cut off halfway, an object where a list is due, an Id of the wrong type, and a
    // list without hints. All four count as damage.
    for (const std::string& damage : {builtIn.substr(0, builtIn.size() / 2), std::string("\xEF\xBB\xBF{\"Id\":1}"),
                                      std::string("[{\"Id\":\"one\"}]"), std::string("[]")}) {
        SCOPED_TRACE(damage);
        // An empty folder for each round; otherwise the file set aside in the round before would
        // spoil the count of 1 below.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        std::ofstream(dataDir / "Tip.json", std::ios::binary) << damage;
        // Opened before Start, because the error is logged while the game comes up.
        engine::LogCapture log;
        Start();
        EXPECT_EQ(mgr()->TipEventList().size(), 7u);
        EXPECT_EQ(SavedFile(), builtIn);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the hint progress"));
        int aside = 0;
        for (auto& entry : fs::directory_iterator(dataDir))
            if (entry.path().filename().string().starts_with("Tip.json.broken-")) {
                ++aside;
                // The set-aside file must hold the damaged bytes unchanged, since it is the only
                // copy left of the player's list.
                EXPECT_EQ(ReadFile(entry.path()), damage);
            }
        EXPECT_EQ(aside, 1);
    }
}

// As the level list does: a damaged save that cannot be moved aside (a read-only disk where the
// test may mount one, else the folder's permissions) is kept, and a later unlock does not write
// over it; the unlocked hints stay in memory.
TEST_F(Hints, ADamagedSaveThatCannotBeMovedAsideIsNotOverwrittenByAnUnlock) {
    testsupport::ScratchDisk disk(dataDir);
    if (!disk.mounted() && ::geteuid() == 0) GTEST_SKIP() << "root may rename in a read-only folder and cannot mount here";
    const std::string damage = "[{\"Id\":11,";
    std::ofstream(dataDir / "Tip.json", std::ios::binary) << damage;
    // Reading must still work, so that the save is recognised as damaged and only the attempt to
    // rename it fails.
    if (disk.mounted())
        ASSERT_TRUE(disk.MakeReadOnly());
    else
        fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec);
    engine::LogCapture log;
    Start();
    // The folder is writable again before the unlock. If the file then stays as it was, that is
    // the manager's decision and not the disk refusing the write.
    if (disk.mounted())
        ASSERT_TRUE(disk.MakeWritable());
    else
        fs::permissions(dataDir, fs::perms::owner_all);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nor moved aside"));
    EXPECT_EQ(mgr()->TipEventList().size(), 7u) << "the built-in hints are played";
    mgr()->UpdateTipInfo(5);
    EXPECT_EQ(UnlockedIn(mgr()->Tips()), (std::vector<int>{12, 14, 17}));
    EXPECT_EQ(SavedFile(), damage);
}

// A saved list out of reach (no read permission) is no damage: kept as it is, the built-in hints
// are played and an unlock writes nothing over it, as the level list does. (Root reads every
// file: as root the case runs as "nobody" in a child process.)
TEST_F(Hints, ASavedListThatCannotBeOpenedIsKeptAndNotWrittenOver) {
    // When the body runs in a child process, the parent leaves here.
    if (!testsupport::RunBodyUnprivileged()) return;
    // A well-formed list with unlocked hints that the built-in list keeps locked, so writing over
    // it would lose progress and change the bytes.
    const std::string mine = WriteTipList({{11, 1, "study_bookshelf", true}, {15, 1, "study_key", true}});
    std::ofstream(dataDir / "Tip.json", std::ios::binary) << mine;
    fs::permissions(dataDir / "Tip.json", fs::perms::none);
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be opened"));
    EXPECT_EQ(mgr()->TipEventList().size(), 7u) << "the built-in hints are played";
    mgr()->UpdateTipInfo(5);
    // Access comes back only after the unlock, so that the test itself can read the file and
    // compare it.
    fs::permissions(dataDir / "Tip.json", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(SavedFile(), mine);
    for (auto& entry : fs::directory_iterator(dataDir))
        EXPECT_FALSE(entry.path().filename().string().starts_with("Tip.json.broken-")) << entry.path();
}

// A built-in list that cannot be used builds no entries and touches no file, start after start.
TEST_F(Hints, ABrokenBuiltInListIsNeitherCopiedNorMovedAside) {
    // This folder is searched before the fixture's, so the list written here takes the place of
    // the built-in one.
    fs::create_directories(langRoot / "Jsons");
    // In turn: a list cut off in the middle, an empty one, one that uses Id 11 twice, and one
    // whose hint has no Level.
    for (const char* broken : {"[{\"Id\":11,", "[]", R"([{"Id":11,"Level":1,"TipImg":"a"},{"Id":11,"Level":2,"TipImg":"b"}])",
                               R"([{"Id":11,"TipImg":"a"}])"}) {
        SCOPED_TRACE(broken);
        std::ofstream(langRoot / "Jsons" / "Tip.json", std::ios::binary) << broken;
        // The second start meets whatever the first one left. Had the broken list been copied, it
        // would now be taken for a damaged save and set aside.
        for (int start = 0; start < 2; ++start) {
            engine::LogCapture log;
            Start();
            // The message has to give the full path of the list and a place inside it, starting
            // with a slash.
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (langRoot / "Jsons" / "Tip.json").string() + " at /"));
            EXPECT_TRUE(mgr()->TipEventList().empty());
        }
        EXPECT_TRUE(fs::is_empty(dataDir) || !fs::exists(dataDir / "Tip.json"));
        for (auto& entry : fs::directory_iterator(dataDir))
            EXPECT_FALSE(entry.path().filename().string().starts_with("Tip.json")) << entry.path();
    }
}

// A newer built-in list's hints reach a saved list: added in their place, unlocked when the
// saved hints of their level are; the saved unlock states are kept and the file holds the merge.
TEST_F(Hints, HintsANewerBuiltInListAddsAreMergedIntoTheSavedList) {
    // 14, 15 and 16 are missing here. 14 belongs to level 5 and 15 to level 1, whose saved hints
    // are unlocked, so both arrive unlocked. 16 belongs to level 7, where 13 is locked, and stays
    // locked.
    std::ofstream(dataDir / "Tip.json", std::ios::binary)
        << WriteTipList({{11, 1, "study_bookshelf", true}, {12, 5, "storeroom_hook", true}, {13, 7, "attic_photo", false},
                         {17, 5, "storeroom_crate", true}});
    Start();
    std::vector<int> ids;
    for (const Tip& t : mgr()->Tips()) ids.push_back(t.Id);
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(UnlockedIn(mgr()->Tips()), (std::vector<int>{11, 12, 14, 15, 17}));
    EXPECT_EQ(UnlockedIn(ReadTipList(SavedFile(), "Tip.json")), (std::vector<int>{11, 12, 14, 15, 17}));
    EXPECT_EQ(mgr()->TipEventList().size(), 7u);
}

TEST(TipListFile, WritesTheLevelListsByteFormat) {
    std::vector<Tip> tips{{3, 2, "钥匙", true}, {4, 2, "hook", false}};
    std::string bytes = WriteTipList(tips);
    EXPECT_EQ(bytes, "\xEF\xBB\xBF[{\"Id\":3,\"Level\":2,\"TipImg\":\"\\u94A5\\u5319\",\"UnLock\":true},"
                     "{\"Id\":4,\"Level\":2,\"TipImg\":\"hook\",\"UnLock\":false}]");
    std::vector<Tip> back = ReadTipList(bytes, "Tip.json");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].TipImg, "钥匙");
    EXPECT_TRUE(back[0].UnLock);
    EXPECT_THROW(ReadTipList("[{\"Level\":true}]", "Tip.json"), TipListError);
    // Integers must fit 32 bits: 2^64-1 would otherwise read as -1.
    for (const char* id : {"18446744073709551615", "2147483648", "-2147483649"})
        EXPECT_THROW(ReadTipList(std::string("[{\"Id\":") + id + "}]", "Tip.json"), TipListError) << id;
}

// The game's own hint list: ids in play order from 1, every level of the level list with one to
// three hints, and every picture in the sheet the build packs from art/Sprites/Tip.
TEST(BuiltInHints, EveryRoomHasOneToThreeHintsInPlayOrderWithTheirPictures) {
    const fs::path assets = std::string(LR_ASSETS_DIR) + "/Resources";
    std::vector<Tip> tips = ReadTipList(ReadFile(assets / "Jsons/Tip.json"), "Jsons/Tip");
    std::string levelText = ReadFile(assets / "Jsons/Level.json");
    if (levelText.starts_with("\xEF\xBB\xBF")) levelText.erase(0, 3);
    const nlohmann::json levels = nlohmann::json::parse(levelText);
    const nlohmann::json sheet = nlohmann::json::parse(
        ReadFile(std::string(LR_GENERATED_ASSETS_DIR) + "/Resources/Sprites/Tip.sheet.json"));
    std::set<std::string> pictures;
    for (auto& sprite : sheet["sprites"]) pictures.insert(sprite["name"].get<std::string>());

    std::map<int, int> perLevel;
    int lastLevel = 0;
    for (std::size_t i = 0; i < tips.size(); ++i) {
        const Tip& tip = tips[i];
        SCOPED_TRACE(tip.ToString());
        EXPECT_EQ(tip.Id, static_cast<int>(i) + 1);
        // The level may repeat from one hint to the next but must not go back, so the hints of one
        // room lie together.
        EXPECT_GE(tip.Level, lastLevel);
        // This list becomes a new player's first save, so a hint unlocked here would be open from
        // the start.
        EXPECT_FALSE(tip.UnLock);
        EXPECT_TRUE(pictures.count(tip.TipImg)) << "no picture " << tip.TipImg;
        lastLevel = tip.Level;
        ++perLevel[tip.Level];
    }
    ASSERT_FALSE(levels.empty());
    for (auto& level : levels) {
        const int id = level["Id"].get<int>();
        SCOPED_TRACE("level " + std::to_string(id));
        // operator[] adds a zero for a level without hints, so such a level fails this check
        // instead of being passed over.
        EXPECT_GE(perLevel[id], 1);
        EXPECT_LE(perLevel[id], 3);
    }
    // The loop has looked up each listed level, so the map now holds all of them. A larger map
    // would mean a hint for a level that is not in the level list.
    EXPECT_EQ(perLevel.size(), levels.size());
}

// The steps file: what it reads, and each fault named with its place.
TEST(TipStepsFile, ReadsEveryKindAndNamesThePlaceOfEachFault) {
    // A hint's steps may be a single condition, as for 1 and 5, or a list of them, as for 3; both
    // are read into a list.
    TipSteps steps = ReadTipSteps("\xEF\xBB\xBF{\"1\":{\"Taken\":2},\"3\":[{\"Var\":\"Open\"},{\"Used\":4}],"
                                  "\"5\":{\"Picture\":\"Canvas/Blind\",\"Sprite\":\"Sprites/Rooms/Classroom:blind_up\"}}",
                                  "TipSteps.json");
    ASSERT_EQ(steps.Of(3).size(), 2u);
    EXPECT_EQ(steps.Of(3)[1].kind, TipStep::Kind::Used);
    EXPECT_EQ(steps.Of(3)[1].item, 4);
    // The place is the path to the condition in the file, counted from 0: the second condition of
    // hint 3.
    EXPECT_EQ(steps.Of(3)[1].place, "/3/1");
    EXPECT_EQ(steps.Of(5)[0].sprite, "Sprites/Rooms/Classroom:blind_up");
    // A hint that the file does not mention has an empty list, which is no fault.
    EXPECT_TRUE(steps.Of(2).empty());
    struct Row {
        const char* text;
        const char* message;
    } rows[] = {
        {"[1]", "TipSteps.json: /: the steps are an object keyed by hint Id"},
        {"{\"one\":{\"Taken\":2}}", "TipSteps.json: /one: a key is a hint Id"},
        {"{\"1\":{\"Taken\":\"2\"}}", "TipSteps.json: /1: \"Taken\" takes an item Id"},
        {"{\"1\":{\"Taken\":2,\"Var\":\"Open\"}}", "TipSteps.json: /1: a condition has exactly one of"},
        {"{\"1\":[{\"Var\":\"Open\"},{\"Shwn\":\"Canvas/Door\"}]}", "TipSteps.json: /1/1: a condition has exactly one of"},
        {"{\"1\":{\"Shown\":\"Canvas/Door\",\"When\":1}}", "TipSteps.json: /1: unknown key \"When\""},
        {"{\"1\":{\"Picture\":\"Canvas/Blind\"}}", "TipSteps.json: /1: \"Picture\" needs \"Sprite\""},
        {"{\"1\":[]}", "TipSteps.json: /1: an empty list of conditions"},
        {"{\"1\":", "TipSteps.json: not JSON"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            ReadTipSteps(row.text, "TipSteps.json");
            // Reached only when nothing was thrown; without it a fault that went unnoticed would
            // let the row pass.
            ADD_FAILURE() << "read without a fault";
        } catch (const TipStepsError& e) {
            // rfind with position 0 can match only at the start, so this tests for a prefix and
            // the message may go on with further detail.
            EXPECT_EQ(std::string(e.what()).rfind(row.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace

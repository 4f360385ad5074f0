// The level list: first run, the persistent file, progress updates, look-ups, and damaged saves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/core/level_event.h"
#include "game/save/level_list_file.h"
#include "game_fixture.h"
#include "scratch_disk.h"

namespace coretest {
namespace {

bool ChildActive(LevelEvent* cell, int index) {
    return cell->transform()->GetChild(index)->gameObject()->activeSelf();
}

TEST_F(GameFixture, FirstRunCopiesTheBuiltInListByteForByteAndBuildsTheGrid) {
    Start();
    EXPECT_EQ(SavedFile(), AssetFile());
    ASSERT_EQ(levels()->Levels().size(), 5u);
    EXPECT_EQ(levels()->Levels(), ReadLevelList(AssetFile(), "asset"));
    ASSERT_EQ(levels()->LevelGOList().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        LevelEvent* cell = levels()->LevelGOList()[i].Get();
        EXPECT_EQ(cell->level, &levels()->Levels()[i]);
        EXPECT_EQ(cell->transform()->parent()->name(), "ChangLevel_Grid");
        EXPECT_EQ(ChildActive(cell, 1), i != 0) << "lock overlay of cell " << i;
        EXPECT_EQ(ChildActive(cell, 3), i == 0) << "continue mark of cell " << i;
        EXPECT_EQ(cell->transform()->GetChild(2)->GetComponent<engine::Text>()->text(), std::to_string(i + 1));
    }
}

TEST_F(GameFixture, APersistentFileThatDiffersWinsOverTheAsset) {
    std::vector<Level> saved = ReadLevelList(AssetFile(), "asset");
    saved[0].Continue = false;
    saved[2].UnLock = saved[2].Continue = true;
    saved[2].Name = "Elsewhere";
    WriteSave(WriteLevelList(saved).substr(3));  // without a byte-order mark: read all the same
    Start();
    EXPECT_EQ(levels()->Levels(), saved);
    EXPECT_EQ(game()->GetCurrLevel()->Id, 3);
}

TEST_F(GameFixture, UpdateLevelInfoMarksExactlyOneLevelInListGridAndFile) {
    Start();
    levels()->UpdateLevelInfo(4, false, false);
    std::vector<Level> onDisk = ReadLevelList(SavedFile(), "save");
    for (int i = 0; i < 5; ++i) {
        const Level& level = levels()->Levels()[i];
        LevelEvent* cell = levels()->LevelGOList()[i].Get();
        bool four = level.Id == 4;
        EXPECT_EQ(level.Continue, four) << level.ToString();
        EXPECT_EQ(ChildActive(cell, 3), four) << "continue mark of cell " << i;
        EXPECT_EQ(onDisk[i], level);
    }
    EXPECT_TRUE(levels()->Levels()[3].UnLock);
    EXPECT_FALSE(ChildActive(levels()->LevelGOList()[3].Get(), 1));
    EXPECT_TRUE(levels()->Levels()[0].UnLock) << "a level once unlocked stays unlocked";
    EXPECT_FALSE(ChildActive(levels()->LevelGOList()[0].Get(), 1));
    EXPECT_EQ(SavedFile().substr(0, 3), "\xEF\xBB\xBF");

    levels()->UpdateLevelInfo(99, false, false);  // no such level: every mark cleared, saved
    EXPECT_EQ(levels()->FindCurrLevelInfo(), nullptr);
    EXPECT_EQ(ReadLevelList(SavedFile(), "save"), levels()->Levels());
}

TEST_F(GameFixture, LookUpsByPositionAndByName) {
    Start();
    EXPECT_EQ(levels()->FindLevelById(3)->Id, 4);
    EXPECT_EQ(levels()->FindLevelById(5), nullptr) << "past the last level";
    EXPECT_EQ(levels()->FindLevelbyName("Room2")->Id, 2);
    EXPECT_EQ(levels()->FindLevelbyName("room2"), nullptr);
    EXPECT_EQ(levels()->Levels()[0].ToString(),
              "Id: 1, Name: Room1, SpritePath: Sprites/Levels, Continue: True, UnLock:True");
}

TEST(LevelListFile, NonAsciiNamesAreWrittenWithUpperCaseEscapesAndReadBackEqual) {
    std::vector<Level> levels = {{1, "密室 é", "Sprites/Levels", true, true}};
    std::string bytes = WriteLevelList(levels);
    EXPECT_EQ(bytes, "\xEF\xBB\xBF[{\"Id\":1,\"Name\":\"\\u5BC6\\u5BA4 \\u00E9\",\"SpritePath\":\"Sprites/Levels\","
                     "\"Continue\":true,\"UnLock\":true}]");
    EXPECT_EQ(ReadLevelList(bytes, "x"), levels);
}

TEST(LevelListFile, MalformedListsNameTheFileAndThePlace) {
    struct Row {
        const char* text;
        const char* place;
    } rows[] = {
        {R"([{"Id":1,"Name":"Room1"},{"Id":2,"Na)", "at /:"},
        {R"({"Id":1})", "at /:"},
        {R"([{"Id":1},7])", "at /1:"},
        {R"([{"Id":"1"}])", "at /0/Id:"},
        {R"([{"Id":1,"UnLock":"yes"}])", "at /0/UnLock:"},
    };
    for (auto& r : rows) {
        try {
            ReadLevelList(r.text, "Level.json");
            ADD_FAILURE() << r.text << " was read";
        } catch (const LevelListError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("Level.json ") + r.place), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(ReadLevelList(R"([{"Id":2,"Extra":[1]}])", "x"), (std::vector<Level>{{2, "", "", false, false}}))
        << "other keys are ignored, missing ones left at their defaults";
}

TEST_F(GameFixture, ADamagedSaveIsMovedAsideAndTheGameStartsFromTheBuiltInList) {
    const std::string truncated = AssetFile().substr(0, 60);
    WriteSave(truncated);
    engine::LogCapture log;
    Start();
    std::vector<std::filesystem::path> aside;
    for (auto& e : std::filesystem::directory_iterator(dataDir))
        if (e.path().filename().string().starts_with("Level.json.broken-")) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), truncated) << "the damaged save is kept";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, aside[0].string()));
    EXPECT_EQ(SavedFile(), AssetFile());
    EXPECT_EQ(levels()->Levels().size(), 5u);
    EXPECT_EQ(UIManager::Instance()->StackedPanels().size(), 1u) << "the home screen is up";
}

// Lists that parse but leave nothing to play are damaged saves too.
TEST_F(GameFixture, ASaveWithNothingPlayableIsMovedAsideLikeADamagedOne) {
    const char* saves[] = {"[]", R"([{"Id":1,"Name":"Room1","SpritePath":"Sprites/Levels","Continue":true}])",
                           R"([{"Id":18446744073709551615,"Name":"Room1","UnLock":true}])"};
    for (const char* save : saves) {
        SCOPED_TRACE(save);
        for (auto& e : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove(e.path());
        WriteSave(save);
        engine::LogCapture log;
        LevelSystem levels;
        levels.LoadLevels();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level.json.broken-"));
        EXPECT_EQ(SavedFile(), AssetFile());
        EXPECT_EQ(levels.Levels().size(), 5u);
        EXPECT_TRUE(levels.Levels()[0].UnLock);
    }
}

TEST(LevelListFile, AnIdBeyond32BitsIsRefused) {
    for (const char* id : {"18446744073709551615", "2147483648", "-2147483649"}) {
        std::string text = std::string("[{\"Id\":") + id + "}]";
        EXPECT_THROW(ReadLevelList(text, "x"), LevelListError) << id;
    }
    EXPECT_EQ(ReadLevelList(R"([{"Id":2147483647},{"Id":-2147483648}])", "x")[1].Id, INT32_MIN);
}

TEST_F(GameFixture, AnUnfinishedSaveIsRemovedAtStart) {
    std::ofstream(dataDir / ".Level.json.tmp") << "[{\"Id\":1,";
    Start();
    EXPECT_FALSE(std::filesystem::exists(dataDir / ".Level.json.tmp"));
    EXPECT_EQ(SavedFile(), AssetFile());
}

// A save out of reach (no read permission) is no damage: it stays as it is, the game plays the
// built-in list and saves nothing over it. (Root reads every file, so this needs another user.)
TEST_F(GameFixture, ASaveThatCannotBeOpenedIsLeftInPlaceAndNotOverwritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root can read a file without read permission";
    const std::string mine = WriteLevelList({{1, "Room1", "Sprites/Levels", false, true}, {2, "Room2", "Sprites/Levels", true, true}});
    WriteSave(mine);
    std::filesystem::permissions(dataDir / "Level.json", std::filesystem::perms::none);
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be opened"));
    EXPECT_EQ(levels()->Levels().size(), 5u) << "the built-in list is played";
    levels()->UpdateLevelInfo(2, false, false);
    std::filesystem::permissions(dataDir / "Level.json", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(SavedFile(), mine);
    for (auto& e : std::filesystem::directory_iterator(dataDir))
        EXPECT_FALSE(e.path().filename().string().starts_with("Level.json.broken-")) << e.path();
}

// A damaged save that cannot be moved aside (a folder the game may not change: a read-only disk
// where the test may mount one, else the folder's permissions) is kept too.
TEST_F(GameFixture, ADamagedSaveThatCannotBeMovedAsideIsNotOverwritten) {
    testsupport::ScratchDisk disk(dataDir);
    if (!disk.mounted() && ::geteuid() == 0) GTEST_SKIP() << "root may rename in a read-only folder and cannot mount here";
    WriteSave("[{\"Id\":1,");
    if (disk.mounted())
        ASSERT_TRUE(disk.MakeReadOnly());
    else
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    engine::LogCapture log;
    Start();
    if (disk.mounted())
        ASSERT_TRUE(disk.MakeWritable());
    else
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all);
    levels()->UpdateLevelInfo(2, false, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nor moved aside"));
    EXPECT_EQ(SavedFile(), "[{\"Id\":1,");
}

}  // namespace
}  // namespace coretest

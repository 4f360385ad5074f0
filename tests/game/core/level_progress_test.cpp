// The level list: first run, the persistent file, progress updates, look-ups, and damaged saves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/core/level_event.h"
#include "game/save/level_list_file.h"
#include "game_fixture.h"
#include "scratch_disk.h"
#include "unprivileged.h"

namespace coretest {
namespace {

// Children are counted from 0. The tests rely on a cell's child 1 being the lock overlay, 2 the
// number label and 3 the continue mark, so reordering the children of a cell breaks them.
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
        // Compares addresses, not values: a cell points into the level system's own vector, so
        // that vector must not reallocate or be replaced while the cells are in use.
        EXPECT_EQ(cell->level, &levels()->Levels()[i]);
        EXPECT_EQ(cell->transform()->parent()->name(), "ChangLevel_Grid");
        // In the built-in list only the first level is open and marked to continue, so cell 0
        // shows the mark without the lock and cells 1 to 4 the reverse.
        EXPECT_EQ(ChildActive(cell, 1), i != 0) << "lock overlay of cell " << i;
        EXPECT_EQ(ChildActive(cell, 3), i == 0) << "continue mark of cell " << i;
        EXPECT_EQ(cell->transform()->GetChild(2)->GetComponent<engine::Text>()->text(), std::to_string(i + 1));
    }
}

TEST_F(GameFixture, APersistentFileThatDiffersWinsOverTheAsset) {
    std::vector<Level> saved = ReadLevelList(AssetFile(), "asset");
    // Moves the continue mark from level 1 to level 3 and renames level 3, so a start from the
    // asset would fail both checks below.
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
    // Level 4 starts locked and both flags are passed as false, so its unlocking and its continue
    // mark below come from the call itself.
    levels()->UpdateLevelInfo(4, false, false);
    // Read back once after the update, so that the loop can hold memory, grid and file against
    // each other level by level.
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

    // No id matches 99, so the mark on level 4 is cleared and no other is set. FindCurrLevelInfo
    // then returns null, which callers have to expect, and the file follows the list even so.
    levels()->UpdateLevelInfo(99, false, false);  // no such level: every mark cleared, saved
    EXPECT_EQ(levels()->FindCurrLevelInfo(), nullptr);
    EXPECT_EQ(ReadLevelList(SavedFile(), "save"), levels()->Levels());
}

TEST_F(GameFixture, LookUpsByPositionAndByName) {
    Start();
    // Despite its name, FindLevelById takes a position counted from 0: 3 gives the fourth level,
    // whose Id is 4. With five levels the last valid position is 4, so 5 gives null.
    EXPECT_EQ(levels()->FindLevelById(3)->Id, 4);
    EXPECT_EQ(levels()->FindLevelById(5), nullptr) << "past the last level";
    EXPECT_EQ(levels()->FindLevelbyName("Room2")->Id, 2);
    // The name must match in case as well.
    EXPECT_EQ(levels()->FindLevelbyName("room2"), nullptr);
    EXPECT_EQ(levels()->Levels()[0].ToString(),
              "Id: 1, Name: Room1, SpritePath: Sprites/Levels, Continue: True, UnLock:True");
}

TEST(LevelListFile, NonAsciiNamesAreWrittenWithUpperCaseEscapesAndReadBackEqual) {
    std::vector<Level> levels = {{1, "密室 é", "Sprites/Levels", true, true}};
    std::string bytes = WriteLevelList(levels);
    // The text is compared whole because key order, spacing and the leading mark are all part of
    // the format. Passed, left at its default here, does not appear in it.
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
    // The place is a path to the offending value with indexes from 0: in the third row the number
    // 7 is element 1, hence "/1". Broken syntax and a root that is not an array are both reported
    // at "/". The colon ends the place, so "at /:" cannot match a longer path by accident.
    for (auto& r : rows) {
        try {
            ReadLevelList(r.text, "Level.json");
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << r.text << " was read";
        } catch (const LevelListError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("Level.json ") + r.place), std::string::npos) << e.what();
        }
    }
    // Reading alone accepts a list that starts at Id 2, has no name and is locked. Whether a list
    // can be played is decided later, when the level system loads it.
    EXPECT_EQ(ReadLevelList(R"([{"Id":2,"Extra":[1]}])", "x"), (std::vector<Level>{{2, "", "", false, false}}))
        << "other keys are ignored, missing ones left at their defaults";
}

TEST_F(GameFixture, ADamagedSaveIsMovedAsideAndTheGameStartsFromTheBuiltInList) {
    // Sixty bytes end well before the five-level array closes, so the text cannot be parsed.
    const std::string truncated = AssetFile().substr(0, 60);
    WriteSave(truncated);
    // The capture has to exist before Start, since the error is logged while the levels load.
    engine::LogCapture log;
    Start();
    std::vector<std::filesystem::path> aside;
    for (auto& e : std::filesystem::directory_iterator(dataDir))
        if (e.path().filename().string().starts_with("Level.json.broken-")) aside.push_back(e.path());
    // An ASSERT, because the checks after it use aside[0].
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), truncated) << "the damaged save is kept";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, aside[0].string()));
    EXPECT_EQ(SavedFile(), AssetFile());
    EXPECT_EQ(levels()->Levels().size(), 5u);
    EXPECT_EQ(UIManager::Instance()->StackedPanels().size(), 1u) << "the home screen is up";
}

// Lists that parse but leave nothing to play are damaged saves too.
TEST_F(GameFixture, ASaveWithNothingPlayableIsMovedAsideLikeADamagedOne) {
    // The first list is empty. The second leaves out UnLock, which defaults to false, so no level
    // is open. The third has the Id 2^64 - 1, which does not fit in 32 bits.
    const char* saves[] = {"[]", R"([{"Id":1,"Name":"Room1","SpritePath":"Sprites/Levels","Continue":true}])",
                           R"([{"Id":18446744073709551615,"Name":"Room1","UnLock":true}])"};
    for (const char* save : saves) {
        SCOPED_TRACE(save);
        // Removes the restored Level.json and the file set aside in the round before, so each case
        // starts with its own save alone.
        for (auto& e : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove(e.path());
        WriteSave(save);
        engine::LogCapture log;
        // A separate level system, loaded without the rest of the game's start; it hides the
        // fixture's levels() inside the loop.
        LevelSystem levels;
        levels.LoadLevels();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level.json.broken-"));
        EXPECT_EQ(SavedFile(), AssetFile());
        EXPECT_EQ(levels.Levels().size(), 5u);
        EXPECT_TRUE(levels.Levels()[0].UnLock);
    }
}

TEST(LevelListFile, AnIdBeyond32BitsIsRefused) {
    // The second and third values lie one step outside the 32-bit range on either side. The first
    // is 2^64 - 1, which would turn into -1 if it were merely cut to 32 bits. The two limits
    // themselves are accepted below.
    for (const char* id : {"18446744073709551615", "2147483648", "-2147483649"}) {
        std::string text = std::string("[{\"Id\":") + id + "}]";
        EXPECT_THROW(ReadLevelList(text, "x"), LevelListError) << id;
    }
    EXPECT_EQ(ReadLevelList(R"([{"Id":2147483647},{"Id":-2147483648}])", "x")[1].Id, INT32_MIN);
}

TEST_F(GameFixture, AnUnfinishedSaveIsRemovedAtStart) {
    // The safe write uses this name, a dot before the file's name and .tmp after it, and a process
    // killed in mid-write leaves it behind. The start must delete it without taking it for a save;
    // with no Level.json present, the built-in list is then copied as on a first run.
    std::ofstream(dataDir / ".Level.json.tmp") << "[{\"Id\":1,";
    Start();
    EXPECT_FALSE(std::filesystem::exists(dataDir / ".Level.json.tmp"));
    EXPECT_EQ(SavedFile(), AssetFile());
}

// A save out of reach (no read permission) is no damage: it stays as it is, the game plays the
// built-in list and saves nothing over it. (Root reads every file: as root the case runs as
// "nobody" in a child process.)
TEST_F(GameFixture, ASaveThatCannotBeOpenedIsLeftInPlaceAndNotOverwritten) {
    if (!testsupport::RunBodyUnprivileged()) return;
    const std::string mine = WriteLevelList({{1, "Room1", "Sprites/Levels", false, true}, {2, "Room2", "Sprites/Levels", true, true}});
    WriteSave(mine);
    std::filesystem::permissions(dataDir / "Level.json", std::filesystem::perms::none);
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be opened"));
    EXPECT_EQ(levels()->Levels().size(), 5u) << "the built-in list is played";
    // The save has two levels and the list in play has five, so any write made by this update
    // would change the file's bytes.
    levels()->UpdateLevelInfo(2, false, false);
    // Reading must be allowed again before SavedFile can compare the contents.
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
    // The damaged save has to be in place before the folder is closed to writing.
    WriteSave("[{\"Id\":1,");
    if (disk.mounted())
        ASSERT_TRUE(disk.MakeReadOnly());
    else
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    engine::LogCapture log;
    Start();
    // The folder is made writable again before the update below. A write would now succeed, so an
    // unchanged file shows that the level system remembers not to save, and not merely that the
    // disk refused.
    if (disk.mounted())
        ASSERT_TRUE(disk.MakeWritable());
    else
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all);
    levels()->UpdateLevelInfo(2, false, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nor moved aside"));
    EXPECT_EQ(SavedFile(), "[{\"Id\":1,");
}

// A newer version's level list against a player's saved one, through the level system's start:
// a built-in list of 20 levels and a saved list of 18 (or of 20 against 18 built in).
class LevelMerge : public ::testing::Test {
protected:
    // Optional, so that one test can discard the engine and build a fresh one for each load.
    std::optional<engine::Engine> engine;
    std::filesystem::path dir;

    LevelMerge() {
        static int counter = 0;
        // The process id keeps parallel runs apart and the counter keeps the tests of one process
        // apart. A folder left by an earlier process with the same id is cleared before use.
        dir = std::filesystem::temp_directory_path() / ("lr-merge-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "Resources" / "Jsons");
    }
    ~LevelMerge() override {
        // The engine goes first, while the folders it was pointed at still exist.
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    // A level system started on a fresh engine (resources are read once an engine).
    std::vector<Level> Load() {
        engine.reset();
        engine.emplace();
        // Both paths must be set before LoadLevels, which looks for the saved list in one and the
        // built-in list in the other.
        engine->application().persistentDataPath = (dir / "data").string();
        engine->resources().AddRoot((dir / "Resources").string());
        LevelSystem levels;
        levels.LoadLevels();
        // Returned as a copy, since the level system ends with this function.
        return levels.Levels();
    }

    // Levels 1..count; the first `unlocked` open, `current` to continue (0: none), the last passed if asked.
    static std::vector<Level> List(int count, int unlocked, int current, bool lastPassed = false) {
        std::vector<Level> levels;
        // Ids run from 1 without gaps, as loading requires. List(18, 18, 3), for example, gives 18
        // open levels with the mark on level 3.
        for (int id = 1; id <= count; ++id)
            levels.push_back({id, "Room" + std::to_string(id), "Sprites/Levels", id == current, id <= unlocked,
                              lastPassed && id == count});
        return levels;
    }
};

TEST_F(LevelMerge, TheLevelsANewerBuiltInListAddsReachASavedList) {
    struct Row {
        const char* what;
        std::vector<Level> saved;
        int builtIn;
        std::vector<Level> expected;
    };
    // Takes the list by value and changes the copy. Each change is an id with its Continue and
    // UnLock flags, in that order: {18, {false, true}} sets the element at index 17.
    auto with = [](std::vector<Level> levels, std::initializer_list<std::pair<int, std::pair<bool, bool>>> changes) {
        for (auto& [id, flags] : changes) {
            levels[static_cast<size_t>(id - 1)].Continue = flags.first;
            levels[static_cast<size_t>(id - 1)].UnLock = flags.second;
        }
        return levels;
    };
    // Rows two and three differ only in Passed on level 18. When it is set, level 19 is opened and
    // takes over the continue mark; when it is not, level 19 arrives locked and the mark stays on
    // 18.
    const Row rows[] = {
        {"a player in level 5 of 18: levels 19 and 20 are added locked", List(18, 5, 5), 20, List(20, 5, 5)},
        {"a player at the ending of 18 continues into level 19; 20 stays locked", List(18, 18, 18, true), 20,
         with(List(20, 19, 19), {{18, {false, true}}})},
        {"a player still in level 18 (its door not passed) finds level 19 locked", List(18, 18, 18), 20, List(20, 18, 18)},
        {"a player who went back to level 3 after reaching 18 keeps that place", List(18, 18, 3), 20, List(20, 18, 3)},
        {"a saved list longer than the built-in one is kept whole", List(20, 20, 20), 18, List(20, 20, 20)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<Level> expected = row.expected;
        // List cannot set Passed on a level in the middle, so it is added here. Only the row with
        // 18 saved levels and the last one passed gets here, and index 17 is that level 18, whose
        // flag must survive the merge.
        if (row.saved.back().Passed) expected[17].Passed = true;
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // Load reads it.
        std::ofstream(dir / "Resources" / "Jsons" / "Level.json", std::ios::binary) << WriteLevelList(List(row.builtIn, 1, 1));
        const std::string saved = WriteLevelList(row.saved);
        std::ofstream(dir / "data" / "Level.json", std::ios::binary) << saved;
        EXPECT_EQ(Load(), expected);
        const std::string file = ReadFile(dir / "data" / "Level.json");
        EXPECT_EQ(ReadLevelList(file, "Level.json"), expected) << "the merge is saved";
        // Compares bytes, not parsed levels, so a rewrite in another form would show up too.
        if (row.saved.size() >= static_cast<size_t>(row.builtIn)) {
            EXPECT_EQ(file, saved) << "nothing added, nothing written";
        }
        // A list that is merely shorter or longer than the built-in one must not be treated as
        // damaged.
        for (auto& e : std::filesystem::directory_iterator(dir / "data"))
            EXPECT_FALSE(e.path().filename().string().starts_with("Level.json.broken-")) << e.path();
    }
}

// Lists that read but cannot be played are refused with the file and the place: a saved one is
// moved aside (as a damaged one is), a built-in one stops the start.
TEST_F(LevelMerge, UnplayableListsAreRefusedWithTheFileAndThePlace) {
    struct Row {
        const char* list;
        const char* place;
    };
    // The first three rows open level 1, so only the named field can be at fault. The third has Id
    // 3 at index 1, where 2 is due: ids must follow the position. The last has no open level, a
    // fault of the whole list, hence "/".
    const Row rows[] = {
        {R"([{"Id":1,"SpritePath":"Sprites/Levels","UnLock":true}])", "at /0/Name:"},
        {R"([{"Id":1,"Name":"Room1","UnLock":true}])", "at /0/SpritePath:"},
        {R"([{"Id":1,"Name":"Room1","SpritePath":"S","UnLock":true},{"Id":3,"Name":"Room3","SpritePath":"S"}])", "at /1/Id:"},
        {R"([{"Id":1,"Name":"Room1","SpritePath":"S"}])", "at /:"},
    };
    const std::string builtInFile = (dir / "Resources" / "Jsons" / "Level.json").string();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.list);
        std::ofstream(builtInFile, std::ios::binary) << row.list;
        // Without a saved list the load has to turn to the built-in one. Removing a file that is
        // not there is no error.
        std::filesystem::remove(dir / "data" / "Level.json");
        try {
            Load();
            ADD_FAILURE() << "the built-in list was taken";
        } catch (const LevelListError& e) {
            EXPECT_NE(std::string(e.what()).find(builtInFile + " " + row.place), std::string::npos) << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "data" / "Level.json")) << "a broken built-in list is not copied";

        // The second half swaps the roles: a good built-in list of three levels, and the same bad
        // list as the player's save. The load must not throw now but fall back to the built-in
        // list.
        std::ofstream(builtInFile, std::ios::binary) << WriteLevelList(List(3, 1, 1));
        std::ofstream(dir / "data" / "Level.json", std::ios::binary) << row.list;
        engine::LogCapture log;
        EXPECT_EQ(Load(), List(3, 1, 1));
        // The log must give the save's full path with the place, so the message cannot be mistaken
        // for one about the built-in file of the same name.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (dir / "data" / "Level.json").string() + " " + row.place));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level.json.broken-"));
        // Clears the restored list and the one set aside, so the next row's search for a copied
        // file starts from an empty folder.
        for (auto& e : std::filesystem::directory_iterator(dir / "data")) std::filesystem::remove(e.path());
    }
}

}  // namespace
}  // namespace coretest

// The kill test: a child process saves a progress file in a loop, as the game does, and the
// parent kills it (SIGKILL) at a random moment, again and again. After every kill the file must be
// a whole save, the last one written or the one before, never a mix or a cut-off file. Both
// progress files run: the level list and the hint list.
// LR_KILL_COUNT sets the number of kills per file (100 unless set; the reliability figures use 1000).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

#include "game/common/io_utility.h"
#include "game/save/level_list_file.h"
#include "game/save/tip_list_file.h"
#include "game_fixture.h"

namespace coretest {
namespace {

// A progress file: the bytes of save number n, and the number a file holds (-1 when it is not a
// whole save).
struct ProgressFile {
    const char* name;
    std::function<std::string(long)> save;
    std::function<long(const std::string&)> number;
};

// Save n of the level list: five levels, the n-th (mod 5) to continue, n in the first one's name.
std::string LevelSave(long n) {
    std::vector<Level> levels;
    for (int id = 1; id <= 5; ++id) levels.push_back({id, "Room" + std::to_string(id), "Sprites/Levels", false, id == 1});
    levels[static_cast<size_t>(n % 5)].Continue = true;
    levels[0].Name = "save " + std::to_string(n);
    return WriteLevelList(levels);
}

// Save n of the hint list: eight hints, the first n (mod 8) unlocked, n in the first one's picture.
std::string TipSave(long n) {
    std::vector<Tip> tips;
    for (int id = 1; id <= 8; ++id) tips.push_back({id, (id + 1) / 2, "tip" + std::to_string(id), id <= n % 8});
    tips[0].TipImg = "save " + std::to_string(n);
    return WriteTipList(tips);
}

// The number after "save " in `first`, when `bytes` are exactly that save.
long CheckedNumber(const std::string& first, const std::string& bytes, const std::function<std::string(long)>& save) {
    if (!first.starts_with("save ")) return -1;
    long n = std::stol(first.substr(5));
    return save(n) == bytes ? n : -1;
}

const ProgressFile kFiles[] = {
    {"Level.json", LevelSave,
     [](const std::string& bytes) -> long {
         try {
             std::vector<Level> levels = ReadLevelList(bytes, "Level.json");
             return levels.size() == 5 ? CheckedNumber(levels[0].Name, bytes, LevelSave) : -1;
         } catch (const std::exception&) {
             return -1;
         }
     }},
    {"Tip.json", TipSave,
     [](const std::string& bytes) -> long {
         try {
             std::vector<Tip> tips = ReadTipList(bytes, "Tip.json");
             return tips.size() == 8 ? CheckedNumber(tips[0].TipImg, bytes, TipSave) : -1;
         } catch (const std::exception&) {
             return -1;
         }
     }},
};

TEST(KillTest, EveryKillLeavesTheOldOrTheNewWholeSave) {
    const char* count = std::getenv("LR_KILL_COUNT");
    const int kills = count ? std::atoi(count) : 100;
    const auto dir = std::filesystem::temp_directory_path() / ("lr-kill-" + std::to_string(::getpid()));
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayMicros(0, 4000);

    for (const ProgressFile& file : kFiles) {
        SCOPED_TRACE(file.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string path = (dir / file.name).string();
        const auto temp = dir / ("." + std::string(file.name) + ".tmp");
        ASSERT_TRUE(IOUtility::WriteAllBytesSafely(path, file.save(0)));

        long last = 0;
        int broken = 0, newer = 0, cutMidWrite = 0;
        for (int k = 0; k < kills; ++k) {
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (long n = last + 1;; ++n) IOUtility::WriteAllBytesSafely(path, file.save(n));
            }
            ::usleep(static_cast<useconds_t>(delayMicros(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

            if (std::filesystem::exists(temp)) ++cutMidWrite;
            long n = file.number(ReadFile(path));
            if (n < last) {
                ++broken;
                ADD_FAILURE() << "after kill " << k << " the file is " << (n < 0 ? "not a whole save" : "an older save");
                ASSERT_TRUE(IOUtility::WriteAllBytesSafely(path, file.save(last)));
                continue;
            }
            if (n > last) ++newer;
            last = n;
        }
        EXPECT_EQ(broken, 0);
        std::cout << file.name << ": " << kills << " kills, " << broken << " broken files, " << newer
                  << " with a newer save, " << cutMidWrite << " during a write (temporary file left), " << last
                  << " saves in all\n";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace coretest

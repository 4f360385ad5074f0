// The kill test: a child process saves the level progress in a loop, as the game does, and the
// parent kills it (SIGKILL) at a random moment, again and again. After every kill the file must be
// a whole save, the last one written or the one before, never a mix or a cut-off file.
// LR_KILL_COUNT sets the number of kills (100 unless set; the reliability figures use 1000).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "game/common/io_utility.h"
#include "game/core/level_list_file.h"
#include "game_fixture.h"

namespace coretest {
namespace {

// Save number `n`: five levels, the n-th (mod 5) to continue, the number in the first level's name.
std::string Save(long n) {
    std::vector<Level> levels;
    for (int id = 1; id <= 5; ++id) levels.push_back({id, "Room" + std::to_string(id), "Sprites/Levels", false, id == 1});
    levels[static_cast<size_t>(n % 5)].Continue = true;
    levels[0].Name = "save " + std::to_string(n);
    return WriteLevelList(levels);
}

// The save number the file holds, or -1 when it is not a whole save.
long SaveNumber(const std::string& bytes) {
    try {
        std::vector<Level> levels = ReadLevelList(bytes, "kill test");
        if (levels.size() != 5 || !levels[0].Name.starts_with("save ")) return -1;
        long n = std::stol(levels[0].Name.substr(5));
        return Save(n) == bytes ? n : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

TEST(KillTest, EveryKillLeavesTheOldOrTheNewWholeSave) {
    const char* count = std::getenv("LR_KILL_COUNT");
    const int kills = count ? std::atoi(count) : 100;
    const auto dir = std::filesystem::temp_directory_path() / ("lr-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "Level.json").string();
    ASSERT_TRUE(IOUtility::WriteAllBytesSafely(path, Save(0)));

    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    long last = 0;
    int broken = 0, newer = 0, cutMidWrite = 0;
    for (int k = 0; k < kills; ++k) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (long n = last + 1;; ++n) IOUtility::WriteAllBytesSafely(path, Save(n));
        }
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        if (std::filesystem::exists(dir / ".Level.json.tmp")) ++cutMidWrite;
        long n = SaveNumber(ReadFile(path));
        if (n < last) {
            ++broken;
            ADD_FAILURE() << "after kill " << k << " the file is " << (n < 0 ? "not a whole save" : "an older save");
            ASSERT_TRUE(IOUtility::WriteAllBytesSafely(path, Save(last)));
            continue;
        }
        if (n > last) ++newer;
        last = n;
    }
    std::filesystem::remove_all(dir);
    EXPECT_EQ(broken, 0);
    std::cout << kills << " kills: " << broken << " broken files, " << newer << " with a newer save, " << cutMidWrite
              << " during a write (temporary file left), " << last << " saves in all\n";
}

}  // namespace
}  // namespace coretest

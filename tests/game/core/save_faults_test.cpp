// Saving progress when the data folder fails under the game: a full disk, a read-only folder and a
// folder removed while the game runs. The game goes on with the progress in memory, the old file
// stays whole, the failure is logged naming the file, and the player sees a toast.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "android/java_bridge.h"
#include "android/standins/desktop_standins.h"
#include "engine/log.h"
#include "game/save/level_list_file.h"
#include "game/ui_helpers/localization.h"
#include "game_fixture.h"
#include "scratch_disk.h"

namespace coretest {
namespace {

using testsupport::ScratchDisk;

// A file size limit of a few bytes for this process, as a full disk for the save; restored after.
class FileSizeLimit {
public:
    FileSizeLimit() {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

// The desktop bridge with its toasts collected: a toast travels through the bridge's UI thread,
// so a test waits for it (a few seconds at most).
class ToastCollector {
public:
    ToastCollector() {
        bridge::standins::DesktopOptions options;
        options.showToast = [this](const std::string& text) {
            std::lock_guard lock(mutex_);
            texts_.push_back(text);
        };
        bridge::JavaBackend::Install(bridge::standins::MakeDesktopBackend(std::move(options)));
    }
    ~ToastCollector() { bridge::JavaBackend::Install(nullptr); }
    // The toasts shown so far, once at least one has arrived or the wait is over.
    std::vector<std::string> Wait(engine::Engine& engine) {
        for (int i = 0; i < 5000; ++i) {
            engine.Tick(1.0f / 60.0f);
            {
                std::lock_guard lock(mutex_);
                if (!texts_.empty()) return texts_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return {};
    }

private:
    std::mutex mutex_;
    std::vector<std::string> texts_;
};

class SaveFaults : public GameFixture {
protected:
    // Level 3 becomes the level to continue; the save of that must fail without harm.
    void ExpectSaveFailsHarmlessly(const std::string& before) {
        engine::LogCapture log;
        levels()->UpdateLevelInfo(3, false, false);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot write " + (dataDir / "Level.json").string()));
        EXPECT_TRUE(levels()->FindLevelById(2)->Continue) << "the progress stays in memory";
        EXPECT_TRUE(levels()->FindLevelById(2)->UnLock);
        Tick(3);
        EXPECT_EQ(UIManager::Instance()->StackedPanels().size(), 1u) << "the game goes on";
        EXPECT_EQ(SavedFile(), before) << "the old file stays whole";
        for (auto& e : std::filesystem::directory_iterator(dataDir, std::filesystem::directory_options::skip_permission_denied))
            EXPECT_FALSE(e.path().filename().string().ends_with(".tmp")) << "no temporary file is left";
    }
};

TEST_F(SaveFaults, AFullDiskKeepsTheOldFileAndTheNextSaveWithRoomSucceeds) {
    ScratchDisk disk(dataDir);
    Start();
    const std::string before = SavedFile();
    ASSERT_EQ(ReadLevelList(before, "save")[0].Continue, true);
    {
        ToastCollector toasts;
        if (disk.mounted()) {
            disk.Fill();
            ExpectSaveFailsHarmlessly(before);
            std::filesystem::remove(dataDir / "filler");
        } else {
            FileSizeLimit limit;
            ExpectSaveFailsHarmlessly(before);
        }
        EXPECT_EQ(toasts.Wait(engine), std::vector<std::string>{LTLocalization::GetText("save_failed")})
            << "the player is told";
    }
    levels()->UpdateLevelInfo(4, false, false);
    EXPECT_TRUE(ReadLevelList(SavedFile(), "save")[3].Continue) << "with room again, the save goes through";
}

TEST_F(SaveFaults, AReadOnlyDataFolderKeepsTheOldFile) {
    ScratchDisk disk(dataDir);
    Start();
    const std::string before = SavedFile();
    if (disk.mounted()) {
        ASSERT_TRUE(disk.MakeReadOnly()) << std::strerror(errno);
        ExpectSaveFailsHarmlessly(before);
    } else {
        if (::geteuid() == 0) GTEST_SKIP() << "root writes through folder permissions and cannot mount here";
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        ExpectSaveFailsHarmlessly(before);
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all);
    }
}

TEST_F(SaveFaults, ADataFolderRemovedWhileTheGameRunsLosesNoProgressInMemory) {
    Start();
    std::filesystem::remove_all(dataDir);
    {
        engine::LogCapture log;
        levels()->UpdateLevelInfo(3, false, false);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot write " + (dataDir / "Level.json").string()));
    }
    Tick(3);
    EXPECT_TRUE(levels()->FindLevelById(2)->Continue);
    EXPECT_EQ(UIManager::Instance()->StackedPanels().size(), 1u) << "the game goes on";
    std::filesystem::create_directories(dataDir);
    levels()->UpdateLevelInfo(3, false, false);
    EXPECT_TRUE(ReadLevelList(SavedFile(), "save")[2].Continue) << "once the folder is back, the next save holds it";
}

// A folder where the file should be: the save's rename fails, and that is a failure the player
// is told about, never a success.
TEST_F(SaveFaults, AFolderNamedLikeTheSaveMakesEverySaveFailAndSaySo) {
    std::filesystem::create_directories(dataDir / "Level.json" / "inside");
    Start();
    ToastCollector toasts;
    engine::LogCapture log;
    levels()->UpdateLevelInfo(3, false, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot write " + (dataDir / "Level.json").string() + " (rename)"));
    EXPECT_EQ(toasts.Wait(engine), std::vector<std::string>{LTLocalization::GetText("save_failed")});
    EXPECT_TRUE(levels()->FindLevelById(2)->Continue) << "the progress stays in memory";
    EXPECT_TRUE(std::filesystem::is_directory(dataDir / "Level.json" / "inside")) << "the folder is left alone";
    for (auto& e : std::filesystem::directory_iterator(dataDir))
        EXPECT_FALSE(e.path().filename().string().ends_with(".tmp")) << "no temporary file is left";
}

}  // namespace
}  // namespace coretest

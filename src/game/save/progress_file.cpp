#include "game/save/progress_file.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <utility>

#include "engine/log.h"
#include "game/common/io_utility.h"
#include "game/ui_helpers/game_tool.h"
#include "game/ui_helpers/localization.h"

namespace fs = std::filesystem;

namespace {

std::string TimeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

ProgressFile::ProgressFile(std::string path, std::string what) : path_(std::move(path)), what_(std::move(what)) {}

void ProgressFile::RemoveStaleTemporaryFile() {
    fs::path target(path_);
    fs::path temp = target.parent_path() / ("." + target.filename().string() + ".tmp");
    std::error_code ec;
    if (fs::remove(temp, ec)) engine::Debug::LogWarning("the unfinished save " + temp.string() + " was removed");
}

std::optional<std::string> ProgressFile::ReadSaved() {
    // Anything but a file in its place (a folder) is no save: the saves that follow fail and say so.
    if (!IOUtility::isFileExists(path_)) return std::nullopt;
    std::optional<std::string> text = IOUtility::ReadAllText(path_);
    if (!text) {
        // Not damaged, only out of reach (permissions): keep it and do not write over it.
        writable_ = false;
        engine::Debug::LogError(what_ + " " + path_ +
                                " cannot be opened; it is left as it is and this game's progress is not saved");
    }
    return text;
}

void ProgressFile::MoveAside(const std::string& why) {
    std::string aside = path_ + ".broken-" + TimeStamp();
    for (int n = 2; fs::exists(aside); ++n) aside = path_ + ".broken-" + TimeStamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        writable_ = false;
        engine::Debug::LogError(what_ + " " + path_ + " cannot be read (" + why + ") nor moved aside (" + ec.message() +
                                "); it is left as it is, the game starts from the built-in values and this game's progress is not saved");
        return;
    }
    engine::Debug::LogError(what_ + " " + path_ + " cannot be read (" + why + "); kept as " + aside +
                            ", starting from the built-in values");
}

void ProgressFile::WriteFirstRun(const std::string& bytes) {
    // A failure is logged; the player has no progress yet, and the next save tries again.
    IOUtility::WriteAllBytesSafely(path_, bytes);
}

bool ProgressFile::Save(const std::string& bytes) {
    if (writable_ && IOUtility::WriteAllBytesSafely(path_, bytes)) return true;
    if (!writable_) engine::Debug::LogError(what_ + " is not saved: " + path_ + " is one the game must not write over");
    GameTool::ShowToast(LTLocalization::GetText("save_failed"));
    return false;
}

/*
 * Checks for, reads and replaces whole files, reporting failure through return values. A
 * replacement passes through WriteAll into a temporary file, then fsync, close, rename and a sync
 * of the folder. That order keeps a crash from leaving a half-written file under the real name.
 */
#include "game/common/io_utility.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace fs = std::filesystem;

bool IOUtility::isFileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> IOUtility::ReadAllText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so each pass resumes at the offset reached; a
        // call interrupted by a signal is repeated.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool IOUtility::WriteAllBytesSafely(const std::string& path, const std::string& bytes) {
    fs::path target(path);
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // "save/a.json" gives "save/.a.json.tmp": rename is atomic only within one filesystem, hence
    // the same folder.
    std::string temp = (dir / ("." + target.filename().string() + ".tmp")).string();
    auto fail = [&](const char* step) {
        engine::Debug::LogError("cannot write " + path + " (" + step + "): " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create");
    bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0) written = false;
    if (!written) return fail("write");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename");
    // Syncing the folder makes the rename itself durable; a failure here does not change the
    // answer, as the new file is already in place.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

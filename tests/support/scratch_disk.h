// A small tmpfs mounted over a test's data folder, to play a full or read-only disk. Mounting
// needs root (as in CI); elsewhere `mounted()` is false and a test falls back to what an
// ordinary user can do, or skips.
#pragma once

#include <sys/mount.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

class ScratchDisk {
public:
    explicit ScratchDisk(const std::filesystem::path& dir) : dir_(dir) {
        mounted_ = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~ScratchDisk() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Files stay as they are; nothing in the folder can be written, made, renamed or removed.
    bool MakeReadOnly() { return Remount(MS_RDONLY); }
    bool MakeWritable() { return Remount(0); }
    // Writes a filler file until the disk answers "no space left".
    void Fill() {
        std::string block(4096, 'x');
        FILE* f = std::fopen((dir_ / "filler").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::setvbuf(f, nullptr, _IONBF, 0);
        for (size_t n = block.size(); n > 0; n /= 2)
            while (std::fwrite(block.data(), 1, n, f) == n) {}
        std::fclose(f);
    }

private:
    bool Remount(unsigned long flags) {
        return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | flags, "size=64k") == 0;
    }

    std::filesystem::path dir_;
    bool mounted_ = false;
};

}  // namespace testsupport

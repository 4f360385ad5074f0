// The writable memory of this process, watched from a base on, so that a state of the game can be
// saved as the bytes that differ from the base and any saved state written back in place: the
// search tries every move of a room's state in one process (write the state back, mark the memory
// the tries start from, and after each try save the state it reached and write the marked memory
// back) in place of a forked copy for each try.
//
// The kernel keeps the watched pages write-protected and notes the first write to each without
// stopping the process (userfaultfd's asynchronous write protection, read and re-armed through
// the PAGEMAP_SCAN ioctl of /proc/self/pagemap); the few writable pages of the program's and
// libraries' own files, which cannot be protected that way, are compared whole every time. The
// stack is not watched: whatever holds heap memory on the stack must be made before the state it
// is restored into, or be gone before a restore.
//
// Save, Restore, Mark and ReturnToMark allocate nothing: their tables and buffers (UnwatchedBuffer)
// are mappings of their own, outside the watched memory. While the memory is watched the process's
// map must not change: Start grows the heap once and keeps it (no block is given back or taken
// from a mapping of its own), the writes back fail when the heap has grown all the same, and
// MapUnchanged says whether anything else was mapped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace solve {

// A byte buffer in a mapping of its own, never watched (reserved large, paid for as written).
class UnwatchedBuffer {
public:
    UnwatchedBuffer();
    ~UnwatchedBuffer();
    UnwatchedBuffer(const UnwatchedBuffer&) = delete;
    UnwatchedBuffer& operator=(const UnwatchedBuffer&) = delete;

    bool Ok() const { return data_ != nullptr; }
    const char* data() const { return data_; }
    char* data() { return data_; }
    size_t size() const { return size_; }
    void Clear() { size_ = 0; }
    // False when the reservation is spent (or was never made).
    bool Append(const void* bytes, size_t n);
    bool AppendInt(int64_t v) { return Append(&v, sizeof v); }
    bool AppendStr(const std::string& s) { return AppendInt(static_cast<int64_t>(s.size())) && Append(s.data(), s.size()); }
    // A length written later: Reserve answers where, Patch writes the bytes appended since.
    size_t ReserveLength();
    void PatchLength(size_t at);
    // Grows to `n` bytes (contents undefined past the old size).
    bool Resize(size_t n);
    uintptr_t begin() const { return reinterpret_cast<uintptr_t>(data_); }
    uintptr_t end() const { return begin() + kReserve; }

private:
    static constexpr size_t kReserve = size_t{1} << 32;
    char* data_ = nullptr;
    size_t size_ = 0;
};

class WatchedMemory {
public:
    WatchedMemory() = default;
    ~WatchedMemory();
    WatchedMemory(const WatchedMemory&) = delete;
    WatchedMemory& operator=(const WatchedMemory&) = delete;

    struct Range {
        uintptr_t begin, end;
    };
    // Takes the memory as it is now as the base: every private writable mapping but the stack
    // and the given ranges. False, with the reason, when this system cannot watch it.
    bool Start(const Range* unwatched, size_t count, std::string& whyNot);

    // Appends the memory's state: the pages that differ from the base, each as its changed runs.
    bool Save(UnwatchedBuffer& out);
    // Writes a saved state back: the memory is then as it was when the state was saved (the
    // stack and the unwatched ranges aside). An empty state is the base.
    // The state's bytes must stay where they are until the next Restore (Mark and ReturnToMark
    // read them).
    bool Restore(const char* state, size_t size);
    // Marks the memory as it is now, after a Restore and what was done since, as the point that
    // ReturnToMark writes back: the pages written since the Restore are copied, the others are as
    // the restored state says.
    bool Mark();
    // Writes the marked memory back: only the pages written since are looked at.
    bool ReturnToMark();
    // The process's map as it was at Start (a check after a batch of tries).
    bool MapUnchanged();

    // What failed, when one of the calls above answered false.
    const char* failure() const { return failure_; }
    // A digest of the base: copies of one process made the same way have the same.
    uint64_t baseDigest() const { return baseDigest_; }

private:
    struct Region {
        uintptr_t begin, end;
        bool protectedByKernel;  // false: compared whole every time
        uint32_t firstPage;
    };

    bool ScanWritten(bool rearm);
    bool Protect(uint32_t count);
    void ApplyState(uint32_t page, char* into) const;
    void AddCandidate(uint32_t page);
    template <class Key>
    const Region& RegionAtOrBefore(Key Region::*field, Key key) const;
    uint32_t PageAt(uintptr_t address) const;
    void NoteWritten(uint32_t page);
    char* Live(uint32_t page) const;
    const char* Base(uint32_t page) const;
    bool Fail(const char* why);

    static constexpr size_t kMostRegions = 256;
    Region regions_[kMostRegions];
    size_t regionCount_ = 0;
    uint32_t pageCount_ = 0;
    int uffd_ = -1, pagemap_ = -1;
    uintptr_t heapEnd_ = 0;
    const char* failure_ = "";
    uint64_t baseDigest_ = 0;

    // Tables in a mapping of their own, one entry per watched page unless said otherwise.
    void* tables_ = nullptr;
    size_t tablesSize_ = 0;
    uint32_t* baseSlot_ = nullptr;     // the page's copy in base_, or kZeroPage
    char* base_ = nullptr;             // the base's pages that held anything
    uint32_t* seen_ = nullptr;         // the epoch in which the page was last made a candidate
    uint32_t* inState_ = nullptr;      // the Restore that found the page in its state
    uint64_t* statePos_ = nullptr;     // where in that state its runs are
    const char* restored_ = nullptr;   // the state of the last Restore
    uint32_t restores_ = 0;
    char* markPages_ = nullptr;        // the pages written between the last Restore and the mark
    uint32_t* markSlot_ = nullptr;     // the page's copy there, when its generation is the mark's
    uint32_t* markOf_ = nullptr;
    uint32_t* markDiffering_ = nullptr;  // what may differ from the base in the marked memory
    uint32_t markDifferingCount_ = 0;
    uint32_t marks_ = 0;
    uint32_t markedAfterRestore_ = 0;  // the Restore the mark was made after
    uint32_t* differing_ = nullptr;    // the pages that may differ from the base now
    uint32_t differingCount_ = 0;
    uint32_t* candidates_ = nullptr;   // the pages looked at by one Save or Restore
    uint32_t candidateCount_ = 0;
    uint32_t* protect_ = nullptr;      // the pages a write-back protects again
    uint32_t* writtenIn_ = nullptr;    // in how many write-backs the page had been written
    uint8_t* hot_ = nullptr;           // written so often that it is left unprotected
    uint32_t writeBacks_ = 0;
    void* scanOut_ = nullptr;          // PAGEMAP_SCAN's answer
    char* scratchPage_ = nullptr;
    uint32_t epoch_ = 0;
    char* mapsAtStart_ = nullptr;
    size_t mapsAtStartSize_ = 0;
    char* mapsNow_ = nullptr;
};

}  // namespace solve

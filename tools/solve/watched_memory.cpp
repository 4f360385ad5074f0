#include "watched_memory.h"

#include <fcntl.h>
#include <linux/userfaultfd.h>
#include <malloc.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstring>

namespace solve {
namespace {

// The kernel's interface for reading and re-arming the write protection of a range (Linux 6.7);
// spelled out here because the installed kernel headers may be older than the kernel.
struct ScanRegion {
    uint64_t begin, end, categories;
};
struct ScanArg {
    uint64_t size, flags, start, end, walkEnd, vec, vecLen, maxPages, categoryInverted, categoryMask,
        categoryAnyofMask, returnMask;
};
constexpr unsigned long kPagemapScan = _IOWR('f', 16, ScanArg);
constexpr uint64_t kPageIsWritten = 1 << 1;
constexpr uint64_t kPageIsPresent = 1 << 3;
constexpr uint64_t kPageIsSwapped = 1 << 4;
constexpr uint64_t kScanWpMatching = 1 << 0;
constexpr uint64_t kScanCheckWpAsync = 1 << 1;
constexpr uint64_t kFeatureWpUnpopulated = 1 << 13;
constexpr uint64_t kFeatureWpAsync = 1 << 15;

constexpr size_t kPage = 4096;
constexpr uint32_t kZeroPage = UINT32_MAX;
// What the tables are reserved for: up to 4 GiB watched, 1 GiB of it holding anything at the base.
constexpr size_t kMostPages = size_t{1} << 20;
constexpr size_t kMostBasePages = size_t{1} << 18;
constexpr size_t kMostMarkPages = size_t{1} << 16;
constexpr size_t kScanSlots = 4096;
constexpr size_t kMapsBytes = size_t{1} << 20;
// The heap is grown by this much before the base, so that the game's blocks never need more.
constexpr size_t kHeapRoom = size_t{16} << 20;
// The files' own writable pages are compared whole; more than this is not expected of them.
constexpr size_t kMostComparedBytes = size_t{16} << 20;
// A page found written in more than half of this many write-backs or more stays unprotected: it
// is looked at every time, which costs less than the fault of its first write after each one.
constexpr uint32_t kHotAfter = 32;

alignas(64) const char kZeros[kPage] = {};

uint64_t Word(const char* page, size_t at) {
    uint64_t w;
    std::memcpy(&w, page + at, sizeof w);
    return w;
}

void* MapAnonymous(size_t bytes) {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

uintptr_t Hex(const char*& p) {
    uintptr_t v = 0;
    for (;; ++p) {
        char c = *p;
        if (c >= '0' && c <= '9')
            v = v * 16 + static_cast<uintptr_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            v = v * 16 + static_cast<uintptr_t>(c - 'a' + 10);
        else
            return v;
    }
}

// Reads /proc/self/maps into `buffer` with system calls only; its size, or -1.
ssize_t ReadMaps(char* buffer, size_t capacity) {
    int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    size_t got = 0;
    for (;;) {
        ssize_t n = ::read(fd, buffer + got, capacity - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
        if (got == capacity) break;
    }
    ::close(fd);
    return got == capacity ? -1 : static_cast<ssize_t>(got);
}

// The map as its ranges and permissions only (a file's name changes when the file is replaced),
// without the mapping that holds `stackMark`: the stack grows as deep as the tries call, and is
// not watched.
ssize_t ReadRanges(char* buffer, size_t capacity, uintptr_t stackMark) {
    const ssize_t size = ReadMaps(buffer, capacity);
    if (size < 0) return size;
    char* out = buffer;
    for (const char* line = buffer; line < buffer + size;) {
        const char* end = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(buffer + size - line)));
        end = end ? end + 1 : buffer + size;
        const char* p = line;
        const uintptr_t begin = Hex(p);
        ++p;
        const uintptr_t finish = Hex(p);
        const char* fieldsEnd = p + 5;  // " rw-p"
        if (fieldsEnd <= end && !(stackMark >= begin && stackMark < finish)) {
            const size_t n = static_cast<size_t>(fieldsEnd - line);
            std::memmove(out, line, n);
            out += n;
            *out++ = '\n';
        }
        line = end;
    }
    return out - buffer;
}

}  // namespace

UnwatchedBuffer::UnwatchedBuffer() : data_(static_cast<char*>(MapAnonymous(kReserve))) {}

UnwatchedBuffer::~UnwatchedBuffer() {
    if (data_) ::munmap(data_, kReserve);
}

bool UnwatchedBuffer::Append(const void* bytes, size_t n) {
    if (!data_ || n > kReserve - size_) return false;
    std::memcpy(data_ + size_, bytes, n);
    size_ += n;
    return true;
}

size_t UnwatchedBuffer::ReserveLength() {
    size_t at = size_;
    AppendInt(0);
    return at;
}

void UnwatchedBuffer::PatchLength(size_t at) {
    const int64_t n = static_cast<int64_t>(size_ - at - sizeof(int64_t));
    std::memcpy(data_ + at, &n, sizeof n);
}

bool UnwatchedBuffer::Resize(size_t n) {
    if (!data_ || n > kReserve) return false;
    size_ = n;
    return true;
}

WatchedMemory::~WatchedMemory() {
    if (uffd_ >= 0) ::close(uffd_);  // unregisters every range
    if (pagemap_ >= 0) ::close(pagemap_);
    if (tables_) ::munmap(tables_, tablesSize_);
}

bool WatchedMemory::Start(const Range* unwatched, size_t count, std::string& whyNot) {
    if (::sysconf(_SC_PAGESIZE) != static_cast<long>(kPage)) {
        whyNot = "the pages of this system are not 4 KiB";
        return false;
    }
    // Every block from the heap, none given back, and room for what the tries will allocate.
    ::mallopt(M_MMAP_MAX, 0);
    ::mallopt(M_TRIM_THRESHOLD, INT_MAX);
    {
        constexpr size_t kBlock = size_t{4} << 20;
        void* blocks[kHeapRoom / kBlock];
        for (auto& b : blocks) b = std::malloc(kBlock);
        for (auto& b : blocks) std::free(b);
    }
    heapEnd_ = reinterpret_cast<uintptr_t>(::sbrk(0));

    // The tables, one mapping: page-indexed arrays, the base's pages, buffers.
    const size_t arrays = kMostPages * (4 + 4 + 4 + 8 + 4 + 4 + 4 + 4 + 1 + 4 + 4 + 4);
    tablesSize_ = arrays + (kMostBasePages + kMostMarkPages) * kPage + kScanSlots * sizeof(ScanRegion) + kPage +
                  2 * kMapsBytes;
    tables_ = MapAnonymous(tablesSize_);
    if (!tables_) {
        whyNot = std::string("cannot map the tables: ") + std::strerror(errno);
        return false;
    }
    char* at = static_cast<char*>(tables_);
    auto take = [&](size_t bytes) {
        char* p = at;
        at += bytes;
        return p;
    };
    baseSlot_ = reinterpret_cast<uint32_t*>(take(kMostPages * 4));
    seen_ = reinterpret_cast<uint32_t*>(take(kMostPages * 4));
    inState_ = reinterpret_cast<uint32_t*>(take(kMostPages * 4));
    statePos_ = reinterpret_cast<uint64_t*>(take(kMostPages * 8));
    differing_ = reinterpret_cast<uint32_t*>(take(kMostPages * 4));
    candidates_ = reinterpret_cast<uint32_t*>(take(kMostPages * 4));
    protect_ = reinterpret_cast<uint32_t*>(take(kMostPages * 4));
    writtenIn_ = reinterpret_cast<uint32_t*>(take(kMostPages * 4));
    hot_ = reinterpret_cast<uint8_t*>(take(kMostPages));
    markSlot_ = reinterpret_cast<uint32_t*>(take(kMostPages * 4));
    markOf_ = reinterpret_cast<uint32_t*>(take(kMostPages * 4));
    markDiffering_ = reinterpret_cast<uint32_t*>(take(kMostPages * 4));
    markPages_ = take(kMostMarkPages * kPage);
    base_ = take(kMostBasePages * kPage);
    scanOut_ = take(kScanSlots * sizeof(ScanRegion));
    scratchPage_ = take(kPage);
    mapsAtStart_ = take(kMapsBytes);
    mapsNow_ = take(kMapsBytes);

    // The private writable mappings, less the stack, the tables and the unwatched ranges.
    const ssize_t mapsSize = ReadMaps(mapsNow_, kMapsBytes);
    if (mapsSize < 0) {
        whyNot = "cannot read /proc/self/maps";
        return false;
    }
    const uintptr_t stackMark = reinterpret_cast<uintptr_t>(&count);
    size_t compared = 0;
    for (const char* line = mapsNow_; line < mapsNow_ + mapsSize;) {
        const char* end = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(mapsNow_ + mapsSize - line)));
        if (!end) end = mapsNow_ + mapsSize;
        const char* p = line;
        const uintptr_t begin = Hex(p);
        ++p;
        const uintptr_t finish = Hex(p);
        ++p;
        const bool writablePrivate = std::strncmp(p, "rw-p", 4) == 0;
        // The path, if any, after the offset, the device and the inode.
        const char* path = p;
        for (int field = 0; field < 4 && path < end; ++field) {
            while (path < end && *path != ' ') ++path;
            while (path < end && *path == ' ') ++path;
        }
        const bool anonymous = path >= end || std::strncmp(path, "[heap]", 6) == 0;
        line = end + 1;
        if (!writablePrivate || (stackMark >= begin && stackMark < finish)) continue;
        // The pieces of [begin, finish) outside every excluded range.
        Range pieces[8] = {{begin, finish}};
        size_t pieceCount = 1;
        auto exclude = [&](Range cut) {
            for (size_t i = 0; i < pieceCount; ++i) {
                Range r = pieces[i];
                if (cut.end <= r.begin || cut.begin >= r.end) continue;
                pieces[i] = pieces[--pieceCount];
                if (r.begin < cut.begin && pieceCount < 8) pieces[pieceCount++] = {r.begin, cut.begin};
                if (cut.end < r.end && pieceCount < 8) pieces[pieceCount++] = {cut.end, r.end};
                --i;
            }
        };
        exclude({reinterpret_cast<uintptr_t>(tables_), reinterpret_cast<uintptr_t>(tables_) + tablesSize_});
        for (size_t i = 0; i < count; ++i) exclude(unwatched[i]);
        for (size_t i = 0; i < pieceCount; ++i) {
            if (regionCount_ == kMostRegions) {
                whyNot = "the process has too many mappings to watch";
                return false;
            }
            regions_[regionCount_++] = {pieces[i].begin, pieces[i].end, anonymous, 0};
            if (!anonymous) compared += pieces[i].end - pieces[i].begin;
        }
    }
    // In address order, each with the index of its first page.
    for (size_t i = 1; i < regionCount_; ++i)
        for (size_t j = i; j > 0 && regions_[j - 1].begin > regions_[j].begin; --j) std::swap(regions_[j - 1], regions_[j]);
    size_t pages = 0;
    for (size_t i = 0; i < regionCount_; ++i) {
        regions_[i].firstPage = static_cast<uint32_t>(std::min(pages, kMostPages));
        pages += (regions_[i].end - regions_[i].begin) / kPage;
    }
    if (pages > kMostPages || compared > kMostComparedBytes) {
        whyNot = "the process has more writable memory than can be watched";
        return false;
    }
    pageCount_ = static_cast<uint32_t>(pages);

    uffd_ = static_cast<int>(::syscall(SYS_userfaultfd, O_CLOEXEC | O_NONBLOCK));
    if (uffd_ < 0) {
        whyNot = std::string("userfaultfd: ") + std::strerror(errno);
        return false;
    }
    uffdio_api api{};
    api.api = UFFD_API;
    api.features = kFeatureWpAsync | kFeatureWpUnpopulated;
    if (::ioctl(uffd_, UFFDIO_API, &api) != 0 || (api.features & kFeatureWpAsync) == 0) {
        whyNot = "the kernel has no asynchronous write protection";
        return false;
    }
    pagemap_ = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap_ < 0) {
        whyNot = std::string("/proc/self/pagemap: ") + std::strerror(errno);
        return false;
    }
    for (size_t i = 0; i < regionCount_; ++i) {
        Region& r = regions_[i];
        if (!r.protectedByKernel) continue;
        uffdio_register reg{};
        reg.range = {r.begin, r.end - r.begin};
        reg.mode = UFFDIO_REGISTER_MODE_WP;
        uffdio_writeprotect wp{};
        wp.range = reg.range;
        wp.mode = UFFDIO_WRITEPROTECT_MODE_WP;
        if (::ioctl(uffd_, UFFDIO_REGISTER, &reg) != 0 || ::ioctl(uffd_, UFFDIO_WRITEPROTECT, &wp) != 0) {
            whyNot = std::string("cannot write-protect the memory: ") + std::strerror(errno);
            return false;
        }
    }

    // The base: the pages that hold anything copied, the others read as zeros.
    uint32_t baseCount = 0;
    auto keep = [&](uint32_t page) {
        if (baseCount == kMostBasePages) return false;
        std::memcpy(base_ + size_t{baseCount} * kPage, Live(page), kPage);
        baseSlot_[page] = baseCount++;
        return true;
    };
    for (uint32_t p = 0; p < pageCount_; ++p) baseSlot_[p] = kZeroPage;
    for (size_t i = 0; i < regionCount_; ++i) {
        const Region& r = regions_[i];
        if (!r.protectedByKernel) {
            for (uint32_t p = r.firstPage; p < r.firstPage + (r.end - r.begin) / kPage; ++p)
                if (!keep(p)) {
                    whyNot = "too much memory to copy";
                    return false;
                }
            continue;
        }
        ScanArg a{};
        a.size = sizeof a;
        a.start = r.begin;
        a.end = r.end;
        a.vec = reinterpret_cast<uint64_t>(scanOut_);
        a.vecLen = kScanSlots;
        a.categoryAnyofMask = kPageIsPresent | kPageIsSwapped;
        a.returnMask = kPageIsPresent | kPageIsSwapped;
        for (;;) {
            const long n = ::ioctl(pagemap_, kPagemapScan, &a);
            if (n < 0) {
                whyNot = std::string("PAGEMAP_SCAN: ") + std::strerror(errno);
                return false;
            }
            const auto* out = static_cast<const ScanRegion*>(scanOut_);
            for (long k = 0; k < n; ++k)
                for (uint64_t addr = out[k].begin; addr < out[k].end; addr += kPage)
                    if (!keep(PageAt(addr))) {
                        whyNot = "too much memory to copy";
                        return false;
                    }
            if (a.walkEnd >= r.end || n == 0) break;
            a.start = a.walkEnd;
        }
    }
    // What was written while the base was copied may differ from it.
    ++epoch_;
    candidateCount_ = 0;
    if (!ScanWritten(true)) {
        whyNot = failure_;
        return false;
    }
    for (uint32_t i = 0; i < candidateCount_; ++i) differing_[differingCount_++] = candidates_[i];

    // The digest leaves out the thread's control block: it holds the thread's id and the kernel's
    // note of the processor the thread runs on, which differ from copy to copy.
    // The pages that read as zeros count by their place alone; four words are mixed at a time.
    const uintptr_t control = reinterpret_cast<uintptr_t>(__builtin_thread_pointer());
    uint64_t digest = 1469598103934665603ull;
    for (uint32_t p = 0; p < pageCount_; ++p) {
        const uintptr_t page = reinterpret_cast<uintptr_t>(Live(p));
        if (page + kPage > control && page < control + kPage) continue;
        if (baseSlot_[p] == kZeroPage) {
            digest = (digest ^ p) * 1099511628211ull;
            continue;
        }
        const char* b = Base(p);
        uint64_t lanes[4] = {digest, digest + 1, digest + 2, digest + 3};
        for (size_t k = 0; k < kPage; k += 32)
            for (size_t l = 0; l < 4; ++l) lanes[l] = (lanes[l] ^ Word(b, k + 8 * l)) * 1099511628211ull;
        digest = (lanes[0] ^ (lanes[1] << 1) ^ (lanes[2] << 2) ^ (lanes[3] << 3)) * 1099511628211ull;
    }
    baseDigest_ = digest;

    const ssize_t mapsAfter = ReadRanges(mapsAtStart_, kMapsBytes, stackMark);
    if (mapsAfter < 0) {
        whyNot = "cannot read /proc/self/maps";
        return false;
    }
    mapsAtStartSize_ = static_cast<size_t>(mapsAfter);
    return true;
}

bool WatchedMemory::Fail(const char* why) {
    failure_ = why;
    return false;
}

// The last region whose `Region::*field` is at most `key` (the regions are in address order,
// so their first pages are too).
template <class Key>
const WatchedMemory::Region& WatchedMemory::RegionAtOrBefore(Key Region::*field, Key key) const {
    size_t lo = 0, hi = regionCount_;
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        if (regions_[mid].*field <= key)
            lo = mid;
        else
            hi = mid;
    }
    return regions_[lo];
}

uint32_t WatchedMemory::PageAt(uintptr_t address) const {
    const Region& r = RegionAtOrBefore(&Region::begin, address);
    return r.firstPage + static_cast<uint32_t>((address - r.begin) / kPage);
}

char* WatchedMemory::Live(uint32_t page) const {
    const Region& r = RegionAtOrBefore(&Region::firstPage, page);
    return reinterpret_cast<char*>(r.begin + size_t{page - r.firstPage} * kPage);
}

const char* WatchedMemory::Base(uint32_t page) const {
    return baseSlot_[page] == kZeroPage ? kZeros : base_ + size_t{baseSlot_[page]} * kPage;
}

void WatchedMemory::AddCandidate(uint32_t page) {
    if (seen_[page] == epoch_) return;
    seen_[page] = epoch_;
    candidates_[candidateCount_++] = page;
}

// The pages written since the protection was last armed become candidates; `rearm` protects
// them again.
bool WatchedMemory::ScanWritten(bool rearm) {
    for (size_t i = 0; i < regionCount_; ++i) {
        const Region& r = regions_[i];
        if (!r.protectedByKernel) {
            for (uint32_t p = r.firstPage; p < r.firstPage + (r.end - r.begin) / kPage; ++p) AddCandidate(p);
            continue;
        }
        ScanArg a{};
        a.size = sizeof a;
        a.flags = rearm ? kScanWpMatching | kScanCheckWpAsync : 0;
        a.start = r.begin;
        a.end = r.end;
        a.vec = reinterpret_cast<uint64_t>(scanOut_);
        a.vecLen = kScanSlots;
        a.categoryMask = kPageIsWritten;
        a.returnMask = kPageIsWritten;
        for (;;) {
            const long n = ::ioctl(pagemap_, kPagemapScan, &a);
            if (n < 0) return Fail("the written pages could not be read (PAGEMAP_SCAN failed)");
            const auto* out = static_cast<const ScanRegion*>(scanOut_);
            for (long k = 0; k < n; ++k)
                for (uint64_t addr = out[k].begin; addr < out[k].end; addr += kPage) AddCandidate(PageAt(addr));
            if (a.walkEnd >= r.end || n == 0) break;
            a.start = a.walkEnd;
        }
    }
    return true;
}

bool WatchedMemory::Save(UnwatchedBuffer& out) {
    if (reinterpret_cast<uintptr_t>(::sbrk(0)) != heapEnd_) return Fail("the heap grew while it was watched");
    // The pages written stay marked as written: they are among the candidates of the next Save or
    // Restore all the same, and a Restore writes them back without a fault.
    ++epoch_;
    candidateCount_ = 0;
    if (!ScanWritten(false)) return false;
    for (uint32_t i = 0; i < differingCount_; ++i) AddCandidate(differing_[i]);
    differingCount_ = 0;
    const size_t countAt = out.size();
    uint32_t count = 0;
    if (!out.Append(&count, sizeof count)) return Fail("the saved states are too big");
    for (uint32_t i = 0; i < candidateCount_; ++i) {
        const uint32_t page = candidates_[i];
        const char* live = Live(page);
        const char* base = Base(page);
        if (std::memcmp(live, base, kPage) == 0) continue;
        // The page as runs of changed 8-byte words, runs closer than 16 bytes joined.
        if (!out.Append(&page, sizeof page)) return Fail("the saved states are too big");
        const size_t runsAt = out.size();
        uint16_t runs = 0;
        out.Append(&runs, sizeof runs);
        for (size_t k = 0; k < kPage;) {
            if (Word(live, k) == Word(base, k)) {
                k += 8;
                continue;
            }
            size_t end = k + 8;
            for (size_t gap = 0; end + gap < kPage && gap < 16;) {
                if (Word(live, end + gap) == Word(base, end + gap)) {
                    gap += 8;
                } else {
                    end += gap + 8;
                    gap = 0;
                }
            }
            const uint16_t offset = static_cast<uint16_t>(k), length = static_cast<uint16_t>(end - k);
            if (!out.Append(&offset, 2) || !out.Append(&length, 2) || !out.Append(live + k, length))
                return Fail("the saved states are too big");
            ++runs;
            k = end;
        }
        std::memcpy(out.data() + runsAt, &runs, sizeof runs);
        differing_[differingCount_++] = page;
        ++count;
    }
    std::memcpy(out.data() + countAt, &count, sizeof count);
    return true;
}

// The restored state's bytes of a page written into `into`, which holds the base's.
void WatchedMemory::ApplyState(uint32_t page, char* into) const {
    if (inState_[page] != restores_) return;
    size_t at = statePos_[page];
    uint16_t runs = 0;
    std::memcpy(&runs, restored_ + at - 2, 2);
    for (uint16_t r = 0; r < runs; ++r) {
        uint16_t offset = 0, length = 0;
        std::memcpy(&offset, restored_ + at, 2);
        std::memcpy(&length, restored_ + at + 2, 2);
        std::memcpy(into + offset, restored_ + at + 4, length);
        at += 4 + size_t{length};
    }
}

// Every page that may differ from the state is made what the state says: those written since the
// protection was armed, those that differed from the base and those the state changes.
bool WatchedMemory::Restore(const char* state, size_t size) {
    if (reinterpret_cast<uintptr_t>(::sbrk(0)) != heapEnd_) return Fail("the heap grew while it was watched");
    ++epoch_;
    candidateCount_ = 0;
    if (!ScanWritten(false)) return false;
    const uint32_t scanned = candidateCount_;
    // The state's pages, checked before anything is written or noted.
    uint32_t count = 0;
    if (size > 0) {
        if (size < sizeof count) return Fail("a saved state is cut short");
        std::memcpy(&count, state, sizeof count);
        size_t at = sizeof count;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t page = 0;
            uint16_t runs = 0;
            if (at + 6 > size) return Fail("a saved state is cut short");
            std::memcpy(&page, state + at, 4);
            std::memcpy(&runs, state + at + 4, 2);
            if (page >= pageCount_) return Fail("a saved state names a page that is not watched");
            at += 6;
            for (uint16_t r = 0; r < runs; ++r) {
                uint16_t offset = 0, length = 0;
                if (at + 4 > size) return Fail("a saved state is cut short");
                std::memcpy(&offset, state + at, 2);
                std::memcpy(&length, state + at + 2, 2);
                if (size_t{offset} + length > kPage || at + 4 + length > size) return Fail("a saved state is damaged");
                at += 4 + size_t{length};
            }
        }
    }
    ++restores_;
    restored_ = state;
    for (uint32_t i = 0; i < differingCount_; ++i) AddCandidate(differing_[i]);
    differingCount_ = 0;
    for (size_t i = 0, at = sizeof count; i < count; ++i) {
        uint32_t page = 0;
        uint16_t runs = 0;
        std::memcpy(&page, state + at, 4);
        std::memcpy(&runs, state + at + 4, 2);
        statePos_[page] = at + 6;
        inState_[page] = restores_;
        AddCandidate(page);
        differing_[differingCount_++] = page;
        at += 6;
        for (uint16_t r = 0; r < runs; ++r) {
            uint16_t length = 0;
            std::memcpy(&length, state + at + 2, 2);
            at += 4 + size_t{length};
        }
    }
    // The pages written since the protection was armed take the state's bytes as they are; the
    // others are written only where they differ, since a write to a protected page faults.
    uint32_t protectCount = 0;
    ++writeBacks_;
    for (uint32_t i = 0; i < candidateCount_; ++i) {
        const uint32_t page = candidates_[i];
        char* live = Live(page);
        const bool written = i < scanned;
        char* into = written ? live : scratchPage_;
        std::memcpy(into, Base(page), kPage);
        ApplyState(page, into);
        if (written)
            NoteWritten(page);
        else if (std::memcmp(live, scratchPage_, kPage) != 0)
            std::memcpy(live, scratchPage_, kPage);
        else
            continue;
        if (!hot_[page]) protect_[protectCount++] = page;
    }
    return Protect(protectCount);
}

bool WatchedMemory::Mark() {
    ++epoch_;
    candidateCount_ = 0;
    if (!ScanWritten(false)) return false;
    if (candidateCount_ > kMostMarkPages) return Fail("too many pages were written before the mark");
    ++marks_;
    markedAfterRestore_ = restores_;
    const uint32_t written = candidateCount_;
    for (uint32_t i = 0; i < written; ++i) {
        const uint32_t page = candidates_[i];
        std::memcpy(markPages_ + size_t{i} * kPage, Live(page), kPage);
        markSlot_[page] = i;
        markOf_[page] = marks_;
    }
    // What may differ from the base now: the state's pages and these; again whenever the marked
    // memory is written back.
    for (uint32_t i = 0; i < differingCount_; ++i) AddCandidate(differing_[i]);
    for (uint32_t i = 0; i < candidateCount_; ++i) differing_[i] = markDiffering_[i] = candidates_[i];
    differingCount_ = markDifferingCount_ = candidateCount_;
    return true;
}

bool WatchedMemory::ReturnToMark() {
    if (markedAfterRestore_ != restores_ || marks_ == 0) return Fail("no mark was made since the last restore");
    if (reinterpret_cast<uintptr_t>(::sbrk(0)) != heapEnd_) return Fail("the heap grew while it was watched");
    ++epoch_;
    candidateCount_ = 0;
    if (!ScanWritten(false)) return false;
    // Only written pages: none of them is protected, so they are written without a look.
    uint32_t protectCount = 0;
    ++writeBacks_;
    for (uint32_t i = 0; i < candidateCount_; ++i) {
        const uint32_t page = candidates_[i];
        char* live = Live(page);
        if (markOf_[page] == marks_) {
            std::memcpy(live, markPages_ + size_t{markSlot_[page]} * kPage, kPage);
        } else {
            std::memcpy(live, Base(page), kPage);
            ApplyState(page, live);
        }
        NoteWritten(page);
        if (!hot_[page]) protect_[protectCount++] = page;
    }
    std::memcpy(differing_, markDiffering_, size_t{markDifferingCount_} * sizeof *differing_);
    differingCount_ = markDifferingCount_;
    return Protect(protectCount);
}

// A page found written by a write-back: one written in most of them becomes hot.
void WatchedMemory::NoteWritten(uint32_t page) {
    if (++writtenIn_[page] * 2 > writeBacks_ && writeBacks_ >= kHotAfter) hot_[page] = 1;
}

// Protects the listed pages again (those of the files' pages aside), in runs of neighbours.
bool WatchedMemory::Protect(uint32_t count) {
    std::sort(protect_, protect_ + count);
    size_t region = 0;
    for (uint32_t i = 0; i < count;) {
        const uint32_t first = protect_[i];
        while (region + 1 < regionCount_ && regions_[region + 1].firstPage <= first) ++region;
        const Region& r = regions_[region];
        const uint32_t regionEnd = r.firstPage + static_cast<uint32_t>((r.end - r.begin) / kPage);
        uint32_t last = first;
        for (++i; i < count && protect_[i] == last + 1 && protect_[i] < regionEnd; ++i) last = protect_[i];
        if (!r.protectedByKernel) continue;
        uffdio_writeprotect wp{};
        wp.range = {reinterpret_cast<uintptr_t>(Live(first)), size_t{last - first + 1} * kPage};
        wp.mode = UFFDIO_WRITEPROTECT_MODE_WP;
        if (::ioctl(uffd_, UFFDIO_WRITEPROTECT, &wp) != 0) return Fail("the written pages could not be protected again");
    }
    return true;
}

bool WatchedMemory::MapUnchanged() {
    const char onTheStack = 0;
    const ssize_t n = ReadRanges(mapsNow_, kMapsBytes, reinterpret_cast<uintptr_t>(&onTheStack));
    return n >= 0 && static_cast<size_t>(n) == mapsAtStartSize_ && std::memcmp(mapsNow_, mapsAtStart_, mapsAtStartSize_) == 0;
}

}  // namespace solve

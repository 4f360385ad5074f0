// The process's memory saved and written back in place: heap blocks made, changed and freed,
// globals, a block allocated after the save, states saved by one copy of a process written back
// by another, and damaged states refused. Each case runs in a forked child, which watches its own
// memory and says over a pipe what did not hold; the test process itself is never watched.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "watched_memory.h"

namespace {

using solve::UnwatchedBuffer;
using solve::WatchedMemory;

// What a child found wrong, kept on its stack (never written back) and sent to the test.
struct Findings {
    char text[512] = {};
    void Note(const char* what) {
        const size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof text - used, "%s; ", what);
    }
};

// Runs `body` in a child whose memory is watched; answers what the child found wrong, or why
// memory cannot be watched here ("skip: ...").
template <class Body>
std::string InWatchedChild(Body body) {
    int ends[2];
    if (::pipe(ends) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        Findings findings;
        UnwatchedBuffer a, b;
        WatchedMemory memory;
        std::string whyNot;
        const WatchedMemory::Range own[] = {{a.begin(), a.end()}, {b.begin(), b.end()}};
        if (!memory.Start(own, 2, whyNot)) {
            std::snprintf(findings.text, sizeof findings.text, "skip: %s", whyNot.c_str());
        } else {
            body(memory, a, b, findings);
        }
        (void)!::write(ends[1], findings.text, std::strlen(findings.text));
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string said;
    char chunk[256];
    for (ssize_t n; (n = ::read(ends[0], chunk, sizeof chunk)) > 0;) said.append(chunk, static_cast<size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) said += "the child did not end well";
    return said;
}

int g_counter = 7;
alignas(4096) char g_page[4096] = {};  // a page of its own, that a try can set back to the base
std::map<int, std::string>* g_table = nullptr;

#define SKIP_WHERE_UNWATCHABLE(said) \
    if ((said).rfind("skip: ", 0) == 0) GTEST_SKIP() << (said)

TEST(WatchedMemory, AStateWrittenBackIsTheMemoryAsItWasSaved) {
    const std::string said = InWatchedChild([](WatchedMemory& memory, UnwatchedBuffer& before, UnwatchedBuffer& after,
                                              Findings& f) {
        g_table = new std::map<int, std::string>{{1, "one"}, {2, "two"}};
        g_counter = 7;
        if (!memory.Save(before)) return f.Note(memory.failure());
        // Changed, grown, freed and allocated anew.
        (*g_table)[1] = "ONE, and longer than any short string";
        g_table->erase(2);
        for (int i = 10; i < 400; ++i) (*g_table)[i] = std::string(static_cast<size_t>(i), 'x');
        g_counter = 8;
        if (!memory.Save(after)) return f.Note(memory.failure());
        if (!memory.Restore(before.data(), before.size())) return f.Note(memory.failure());
        if (g_counter != 7) f.Note("the global was not written back");
        if (g_table->size() != 2 || g_table->at(1) != "one" || g_table->at(2) != "two")
            f.Note("the map was not written back");
        // The heap still works as it was: a block made now and freed.
        delete new std::string(5000, 'y');
        if (!memory.Restore(after.data(), after.size())) return f.Note(memory.failure());
        if (g_counter != 8 || g_table->size() != 391 || g_table->at(399).size() != 399)
            f.Note("the later state was not written back");
        // A mark after what was done since the Restore, and the memory written back to it twice.
        auto* made = new std::string("made after the restore, before the mark");
        g_counter = 10;
        if (!memory.Mark()) return f.Note(memory.failure());
        for (int round = 0; round < 2; ++round) {
            (*g_table)[1] = "changed again";
            *made = "changed after the mark, and longer than a short string";
            g_counter = 9;
            delete new std::map<int, int>{{1, 2}};
            if (!memory.ReturnToMark()) return f.Note(memory.failure());
            if (g_counter != 10 || g_table->at(1) != "ONE, and longer than any short string" ||
                *made != "made after the restore, before the mark")
                f.Note("ReturnToMark did not write the marked memory back");
        }
        // The empty state is the base, before the map was made; the mark is gone with the Restore.
        if (!memory.Restore(nullptr, 0)) return f.Note(memory.failure());
        if (g_table != nullptr || g_counter != 7) f.Note("the base was not written back");
        if (memory.ReturnToMark()) f.Note("a mark outlived the Restore after it");
        // A page the mark changed and a try set back as the base has it: saved after the mark is
        // written back, it is still the mark's.
        g_page[8] = 1;
        if (!memory.Mark()) return f.Note(memory.failure());
        g_page[8] = 0;
        after.Clear();
        if (!memory.Save(after) || !memory.ReturnToMark()) return f.Note(memory.failure());
        before.Clear();
        if (!memory.Save(before) || !memory.Restore(nullptr, 0)) return f.Note(memory.failure());
        if (g_page[8] != 0) f.Note("a page set back to the base by a try was not written back after the mark");
        if (!memory.Restore(before.data(), before.size())) return f.Note(memory.failure());
        if (g_page[8] != 1) f.Note("a page set back to the base by a try was lost after the mark");
        if (!memory.MapUnchanged()) f.Note("the map of the process changed");
    });
    SKIP_WHERE_UNWATCHABLE(said);
    EXPECT_EQ(said, "");
}

TEST(WatchedMemory, ADamagedStateIsRefusedBeforeAnythingIsWritten) {
    const std::string said =
        InWatchedChild([](WatchedMemory& memory, UnwatchedBuffer& state, UnwatchedBuffer& bad, Findings& f) {
            g_counter = 1;
            if (!memory.Save(state)) return f.Note(memory.failure());
            struct Case {
                const char* name;
                size_t cut;        // the state cut to this many bytes, or
                uint32_t badPage;  // a page number out of range in its first entry
            };
            const Case cases[] = {{"cut inside its count", 2, 0}, {"a page out of range", 0, UINT32_MAX - 1}};
            for (const Case& c : cases) {
                g_counter = 2;
                bad.Clear();
                if (c.cut > 0) {
                    bad.Append(state.data(), c.cut);
                } else {
                    const uint32_t one = 1;
                    const uint16_t runs = 0;
                    bad.Append(&one, 4);
                    bad.Append(&c.badPage, 4);
                    bad.Append(&runs, 2);
                }
                if (memory.Restore(bad.data(), bad.size())) f.Note(c.name);
                if (g_counter != 2) f.Note("a refused state wrote something");
            }
        });
    SKIP_WHERE_UNWATCHABLE(said);
    EXPECT_EQ(said, "");
}

}  // namespace

/*
 * Brings a newer built-in list into a player's saved one, for levels and for hints. AddMissing
 * inserts the absent entries and returns flags that run parallel to the merged list. Each merge
 * then uses the flags to derive the lock state of added entries from saved ones, and reports
 * whether anything was added.
 */
#include "game/save/list_merge.h"

#include <algorithm>

namespace {

// Inserts the built-in entries whose Id `list` lacks; answers, entry by entry, which were added.
template <class T>
std::vector<bool> AddMissing(std::vector<T>& list, const std::vector<T>& builtIn) {
    std::vector<bool> added(list.size(), false);
    // The slot after the last built-in entry found or inserted. With saved Ids 1, 3 and built-in
    // 1, 2, 3, entry 1 sets it to 1, entry 2 goes in at index 1, and entry 3 is then found at
    // index 2.
    size_t at = 0;
    for (const T& entry : builtIn) {
        auto found = std::find_if(list.begin(), list.end(), [&](const T& e) { return e.Id == entry.Id; });
        if (found != list.end()) {
            at = static_cast<size_t>(found - list.begin()) + 1;
            continue;
        }
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), entry);
        // The flags must shift together with the entries, or later lookups by index would read the
        // wrong one.
        added.insert(added.begin() + static_cast<std::ptrdiff_t>(at), true);
        ++at;
    }
    return added;
}

bool Any(const std::vector<bool>& flags) { return std::find(flags.begin(), flags.end(), true) != flags.end(); }

}  // namespace

SavedValues<std::vector<Level>> MergeLevelList(std::vector<Level> saved, const std::vector<Level>& builtIn) {
    std::vector<bool> added = AddMissing(saved, builtIn);
    // Levels are unlocked one after the other, so a saved level followed by an unlocked saved one
    // has been passed, mark or no mark.
    auto passed = [&](size_t i) {
        // So of two levels added in a row, the second stays locked.
        if (added[i]) return false;
        if (saved[i].Passed) return true;
        for (size_t k = i + 1; k < saved.size(); ++k)
            if (!added[k] && saved[k].UnLock) return true;
        return false;
    };
    for (size_t i = 0; i < saved.size(); ++i) {
        if (!added[i]) continue;
        Level& level = saved[i];
        level.Continue = false;
        level.Passed = false;
        // With no level before it, an added first level keeps the built-in UnLock.
        if (i == 0) continue;
        Level& before = saved[i - 1];
        level.UnLock = passed(i - 1);
        // Continue moves only on the Passed mark itself; a level judged passed from a later
        // unlocked one keeps it.
        if (level.UnLock && before.Continue && before.Passed) {
            before.Continue = false;
            level.Continue = true;
        }
    }
    return {std::move(saved), Any(added)};
}

SavedValues<std::vector<Tip>> MergeTipList(std::vector<Tip> saved, const std::vector<Tip>& builtIn) {
    std::vector<bool> added = AddMissing(saved, builtIn);
    for (size_t i = 0; i < saved.size(); ++i) {
        if (!added[i]) continue;
        bool levelSaved = false, levelUnlocked = false;
        for (size_t k = 0; k < saved.size(); ++k)
            if (!added[k] && saved[k].Level == saved[i].Level) {
                levelSaved = true;
                levelUnlocked = levelUnlocked || saved[k].UnLock;
            }
        // One unlocked saved hint of the level is enough. A level with no saved hints leaves the
        // built-in UnLock as it is.
        if (levelSaved) saved[i].UnLock = levelUnlocked;
    }
    return {std::move(saved), Any(added)};
}

// One progress file in the data folder ("/Level.json", "/Tip.json", "/Setting.json") and the one
// set of rules by which the game reads, checks, moves aside and writes it:
//
// - A temporary file left by a save that was killed half-way is removed at start (the real file
//   is still whole).
// - No saved file (the first run): the built-in values are used and, for a list with a built-in
//   copy, the built-in bytes are written as the file.
// - A saved file that exists but cannot be opened (permissions) is no damage: it is kept as it
//   is, the built-in values are played and nothing is saved over it for the rest of the game.
//   Something else in its place (a folder) is no save either: every save tries and fails.
// - A saved file that is damaged (its reader throws: not JSON, the wrong shape, a list that
//   leaves nothing to play) is renamed "<file>.broken-<UTC time>" beside it, an error names the
//   new name, and the game goes on as on a first run. One that cannot be moved aside is kept and
//   saving stops, as for a file that cannot be opened.
// - A readable saved file wins. When its reader reports that it added to it (entries of a newer
//   built-in list), the result is saved at once.
// - Every save replaces the file safely (IOUtility::WriteAllBytesSafely). A save that fails keeps
//   the old file and the progress in memory, logs the error and tells the player with the
//   failed-save toast ("save_failed"); so does a save held back from a file the game must not
//   write over.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

// What the reader of a saved file gives back: the values, and whether it added to what the file
// held (so that the file is saved again).
template <class T>
struct SavedValues {
    T values;
    bool added = false;
};

class ProgressFile {
public:
    // `path`: the file; `what`: how messages name it, such as "the level progress".
    ProgressFile(std::string path, std::string what);

    // Loads the file by the rules above. `read(text, path)` turns the saved text into values and
    // throws a std::runtime_error naming the file and the place when the text is damaged.
    // `write` gives a file's bytes. `firstRunBytes`, when given, is written on the first run.
    template <class T>
    T Load(T builtIn, const std::optional<std::string>& firstRunBytes,
           const std::function<SavedValues<T>(const std::string& text, const std::string& path)>& read,
           const std::function<std::string(const T&)>& write) {
        RemoveStaleTemporaryFile();
        std::optional<std::string> saved = ReadSaved();
        if (saved) {
            try {
                SavedValues<T> loaded = read(*saved, path_);
                if (loaded.added) Save(write(loaded.values));
                return std::move(loaded.values);
            } catch (const std::runtime_error& e) {
                MoveAside(e.what());
            }
        }
        if (writable_ && firstRunBytes) WriteFirstRun(*firstRunBytes);
        return builtIn;
    }

    // Replaces the file with `bytes`. False when the bytes did not reach the disk: the write
    // failed, or saving is stopped (a file the game must not write over). Then the old file is
    // kept, the error logged and the player shown the failed-save toast.
    bool Save(const std::string& bytes);

    // False while the file is one the game must not write over.
    bool Writable() const { return writable_; }
    const std::string& Path() const { return path_; }

private:
    void RemoveStaleTemporaryFile();
    // The saved text; nothing when there is no file, or when it cannot be opened (then saving stops).
    std::optional<std::string> ReadSaved();
    // Moves the damaged file aside; when it cannot be moved, saving stops.
    void MoveAside(const std::string& why);
    void WriteFirstRun(const std::string& bytes);

    std::string path_;
    std::string what_;
    bool writable_ = true;
};

// Logging with named channels, and a capture that tests read.
//
// Error policy of the engine and the game: a recoverable fault (bad data in a player action,
// a missing resource, a look-up that answers nothing) is logged where it is found, as a warning
// or an error naming what was missing, and the action is dropped; the game keeps running.
// Only the program's entry point turns a load error or an unhandled failure into an exit.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string channel;  // empty for the default channel
    std::string message;
};

class Debug {
public:
    static void Log(std::string_view message) { Write(LogLevel::Log, {}, message); }
    static void LogWarning(std::string_view message) { Write(LogLevel::Warning, {}, message); }
    static void LogError(std::string_view message) { Write(LogLevel::Error, {}, message); }
    static void Log(std::string_view channel, std::string_view message) { Write(LogLevel::Log, channel, message); }
    static void LogWarning(std::string_view channel, std::string_view message) { Write(LogLevel::Warning, channel, message); }
    static void LogError(std::string_view channel, std::string_view message) { Write(LogLevel::Error, channel, message); }

    static void Write(LogLevel level, std::string_view channel, std::string_view message);

    // Messages of the ordinary level on a channel are printed only when the channel is switched on
    // (warnings and errors always are); "*" switches on every channel.
    static void EnableChannel(const std::string& channel);
    // Whether entries go to standard error as well as to the captures (on by default).
    static void SetPrintToConsole(bool on);

    using Sink = std::function<void(const LogEntry&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Records every entry logged while it lives; thread-safe.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // True when an entry of this level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    bool ContainsAny(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    int sinkId_;
};

}  // namespace engine

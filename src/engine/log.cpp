/*
 * Turns each logging call into one entry, prints it to standard error if the console filter lets
 * it through, and passes it to the registered sinks. Sinks, enabled channels and the console
 * switch form one shared state behind one mutex. A LogCapture is itself a sink: it registers on
 * construction, collects entries under its own mutex and unregisters on destruction. The console
 * filter holds nothing back from the sinks.
 */
#include "engine/log.h"

#include <atomic>
#include <iostream>
#include <map>
#include <set>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Sink> sinks;
    std::set<std::string> channels;
    int nextSink = 1;
    bool console = true;
};

// A function-local static is built on first use, so logging also works during static
// initialisation.
LogState& Logs() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        default: return "log";
    }
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view channel, std::string_view message) {
    LogEntry entry{level, std::string(channel), std::string(message)};
    std::vector<Sink> sinks;
    bool print;
    {
        auto& s = Logs();
        std::lock_guard lock(s.mutex);
        // Copied so that the sinks run after the lock is released; a sink that logs would
        // otherwise lock the same non-recursive mutex again.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
        print = s.console && (level != LogLevel::Log || channel.empty() || s.channels.count("*") ||
                              s.channels.count(entry.channel));
    }
    if (print) {
        std::string line = "[";
        line += LevelName(level);
        line += "]";
        if (!channel.empty()) line += "[" + entry.channel + "]";
        // A warning "gone" on channel "ui" becomes "[warning][ui] gone".
        line += " " + entry.message + "\n";
        std::cerr << line;
    }
    for (auto& sink : sinks) sink(entry);
}

void Debug::EnableChannel(const std::string& channel) {
    auto& s = Logs();
    std::lock_guard lock(s.mutex);
    s.channels.insert(channel);
}

void Debug::SetPrintToConsole(bool on) {
    auto& s = Logs();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

int Debug::AddSink(Sink sink) {
    auto& s = Logs();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not reused, so a stale id cannot remove a newer sink.
    int id = s.nextSink++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    auto& s = Logs();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture() {
    // The sink keeps this object's address, so the capture has to stay where it was built.
    sinkId_ = Debug::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
}

LogCapture::~LogCapture() { Debug::RemoveSink(sinkId_); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

// An empty text is found in any message, leaving only the level to decide.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::ContainsAny(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& e : entries_) n += e.level == level;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine

#include "android/standins/wire_log.h"

#include <deque>
#include <mutex>

#include "engine/log.h"

namespace bridge::standins {
namespace {

constexpr size_t kKeep = 512;
std::mutex g_mutex;
std::deque<std::string> g_lines;

}  // namespace

void WireLog::Record(const std::string& owner, const std::string& method, const JavaArgs& args) {
    std::string line = owner + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + DescribeValue(args[i]);
    line += ")";
    // Logged before locking, so the mutex is held only for the queue.
    engine::Debug::Log("android", line);
    std::lock_guard lock(g_mutex);
    g_lines.push_back(std::move(line));
    // The 513th waiting line pushes out the oldest.
    if (g_lines.size() > kKeep) g_lines.pop_front();
}

std::vector<std::string> WireLog::Take() {
    std::lock_guard lock(g_mutex);
    std::vector<std::string> out(g_lines.begin(), g_lines.end());
    g_lines.clear();
    return out;
}

}  // namespace bridge::standins

/*
 * Sends every message through Write, which echoes it to stderr and appends it to a bounded queue
 * in one shared state. Each public method that touches that state holds its mutex for the whole
 * call, so readers get a consistent copy and the echoed lines keep the queue's order.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> entries;
    std::size_t capacity = 2000;
    std::uint64_t next = 1;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        // The view need not end in a null, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    // Numbering and appending happen under one lock, so sequence order is queue order. Clear
    // leaves the counter alone, so numbers go on rising afterwards.
    s.entries.push_back(LogEntry{level, std::string(message), s.next++});
    while (s.entries.size() > s.capacity) s.entries.pop_front();
}

std::vector<LogEntry> Log::Entries() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.entries.begin(), s.entries.end()};
}

bool Log::Contains(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const LogEntry& e : s.entries) {
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    }
    return false;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
}

void Log::SetEcho(bool toStderr) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}

void Log::SetCapacity(std::size_t entries) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // At least one entry is kept, so the newest message stays readable; a smaller capacity drops
    // the oldest at once.
    s.capacity = entries == 0 ? 1 : entries;
    while (s.entries.size() > s.capacity) s.entries.pop_front();
}

}  // namespace engine

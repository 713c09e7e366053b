#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::uint64_t sequence;  // increases by one per entry, so viewers can tell what is new
};

// The engine's log: every line goes to stderr (unless muted) and to a bounded in-memory buffer that the
// in-game log viewer and tests read. Safe to call from worker threads.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Formats with fmt's indexed placeholders ("{0}"), as the game's message texts use.
    template <class... Args>
    static void InfoF(std::string_view pattern, Args&&... args) {
        Info(fmt::format(fmt::runtime(pattern), std::forward<Args>(args)...));
    }
    template <class... Args>
    static void WarningF(std::string_view pattern, Args&&... args) {
        Warning(fmt::format(fmt::runtime(pattern), std::forward<Args>(args)...));
    }
    template <class... Args>
    static void ErrorF(std::string_view pattern, Args&&... args) {
        Error(fmt::format(fmt::runtime(pattern), std::forward<Args>(args)...));
    }

    static std::vector<LogEntry> Entries();
    // True when some buffered entry of that level contains the text.
    static bool Contains(LogLevel level, std::string_view text);
    static void Clear();
    static void SetEcho(bool toStderr);
    static void SetCapacity(std::size_t entries);
};

}  // namespace engine

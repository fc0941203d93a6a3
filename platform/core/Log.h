// The debug log: debug, info, warning and error lines to stderr, and capture sinks that tests read.
// Debug lines (the game's progress chatter) reach stderr only while switched on; captures see them
// always.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel Level;
    std::string Text;
};

class Log {
public:
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines also go to stderr unless quiet (tests keep stderr short).
    static void SetQuiet(bool quiet);
    // Debug lines to stderr; off by default.
    static void SetDebugEnabled(bool enabled);
    static bool DebugEnabled();
    // Lines written at a level since the program started (for a run's closing summary).
    static size_t Written(LogLevel level);
};

// Records every line written while it lives. Nested captures all see the lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;  // any level, substring match
    size_t Count(std::string_view text) const;   // lines that contain text
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

}  // namespace platform

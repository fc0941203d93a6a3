/*
 * Sends each line through Write, which counts it, hands a copy to every live LogCapture and then
 * prints it to stderr if the settings allow. One mutex guards the counters, the switches and the
 * capture list, so lines from several threads do not mix.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {
std::mutex gMutex;
std::vector<LogCapture*> gCaptures;
bool gQuiet = false;
bool gDebug = false;
// Indexed by the LogLevel value, so a new level needs a larger array.
size_t gWritten[4] = {};
}  // namespace

void Log::Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(gMutex);
    // Counting and capturing come before the quiet and debug checks, so Written and the captures
    // include lines that stderr never shows.
    ++gWritten[static_cast<int>(level)];
    for (LogCapture* c : gCaptures)
        c->lines_.push_back({level, std::string(text)});
    if (gQuiet || (level == LogLevel::Debug && !gDebug)) return;
    const char* tag = level == LogLevel::Debug     ? "debug: "
                      : level == LogLevel::Info    ? ""
                      : level == LogLevel::Warning ? "warning: "
                                                   : "error: ";
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(gMutex);
    gQuiet = quiet;
}

void Log::SetDebugEnabled(bool enabled) {
    std::lock_guard lock(gMutex);
    gDebug = enabled;
}

bool Log::DebugEnabled() {
    std::lock_guard lock(gMutex);
    return gDebug;
}

size_t Log::Written(LogLevel level) {
    std::lock_guard lock(gMutex);
    return gWritten[static_cast<int>(level)];
}

LogCapture::LogCapture() {
    std::lock_guard lock(gMutex);
    // The list holds a plain pointer to this capture, which is why captures cannot be copied and
    // must leave the list on destruction.
    gCaptures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(gMutex);
    // Removal is by address, so captures may end in any order.
    gCaptures.erase(std::remove(gCaptures.begin(), gCaptures.end(), this), gCaptures.end());
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.Level == level && l.Text.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

size_t LogCapture::Count(std::string_view text) const {
    // Counts lines, not occurrences: a line containing the text twice adds 1, and an empty text
    // matches every line.
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.Text.find(text) != std::string::npos;
    }));
}

}  // namespace platform

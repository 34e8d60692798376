/*
 * Sends each log line to up to three places: stderr, an optional file and the buffers of the
 * living captures. All state sits in one shared LogState, and whoever reads or changes it holds
 * its mutex, so lines from different threads do not mix. A LogCapture holds just an id; its lines
 * are kept in the shared map under that id until its destructor erases them.
 */
#include "engine/log/Log.h"

#include "engine/log/RunFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
    int nextCaptureId = 1;
    std::map<int, std::vector<LogLine>> captures;
};

LogState& LogShared() {
    static LogState* state = new LogState();  // never destroyed: logging works during static teardown
    return *state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
    LogState& s = LogShared();
    std::lock_guard lock(s.mutex);
    if (s.stderrEnabled && level >= s.stderrLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
        // Flushed after each line, so the text has left the process's own buffer if it crashes
        // next.
        std::fflush(s.file);
    }
    // Captures ignore the stderr level and switch; the text is copied because the view may not
    // outlive the call.
    for (auto& [id, lines] : s.captures) lines.push_back({level, std::string(text)});
}

bool SetFile(const std::string& path, int keepRuns) {
    LogState& s = LogShared();
    std::lock_guard lock(s.mutex);
    // Closed before KeepRunFiles renames the files, since Windows normally refuses to rename an
    // open one.
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    // Each run starts a new file; the last keepRuns runs stay as path.1 (the
    // one before) to path.<keepRuns>, older ones are dropped.
    KeepRunFiles(path, keepRuns);
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

void SetStderrLevel(LogLevel level) {
    std::lock_guard lock(LogShared().mutex);
    LogShared().stderrLevel = level;
}

void SetStderrEnabled(bool enabled) {
    std::lock_guard lock(LogShared().mutex);
    LogShared().stderrEnabled = enabled;
}

}  // namespace Log

LogCapture::LogCapture() {
    LogState& s = LogShared();
    std::lock_guard lock(s.mutex);
    _id = s.nextCaptureId++;
    // Indexing alone creates the empty entry, which Write then appends to.
    s.captures[_id];
}

LogCapture::~LogCapture() {
    LogState& s = LogShared();
    std::lock_guard lock(s.mutex);
    s.captures.erase(_id);
}

std::vector<LogLine> LogCapture::lines() const {
    LogState& s = LogShared();
    std::lock_guard lock(s.mutex);
    return s.captures[_id];
}

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    // lines() returns a copy made under the lock, so the search itself runs without holding up
    // other writers.
    for (const LogLine& line : lines()) {
        if (line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

void LogCapture::Clear() {
    LogState& s = LogShared();
    std::lock_guard lock(s.mutex);
    s.captures[_id].clear();
}

}  // namespace engine

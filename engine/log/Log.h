#pragma once
// The engine log: error, warning and info lines to stderr and, once a file is
// set, to a log file in the save folder. Tests capture lines with LogCapture.
// Thread-safe: worker threads (the catalog check) may log too.
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
// Writes one line. Never throws.
void Write(LogLevel level, std::string_view text);
inline void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

template <class... A>
void Infof(fmt::format_string<A...> f, A&&... a) {
    Info(fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warningf(fmt::format_string<A...> f, A&&... a) {
    Warning(fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Errorf(fmt::format_string<A...> f, A&&... a) {
    Error(fmt::format(f, std::forward<A>(a)...));
}

// Writes every later line to a new file at path (one file a run); the files of
// the keepRuns runs before stay beside it as path.1 (newest) to path.<keepRuns>,
// older ones are deleted. An empty path closes the file. Returns false when the
// file cannot be opened.
bool SetFile(const std::string& path, int keepRuns = 4);
// Lines below this level are dropped from stderr (the file and captures get all).
void SetStderrLevel(LogLevel level);
// Turns stderr output off (tests that log a lot on purpose), on by default.
void SetStderrEnabled(bool enabled);
}  // namespace Log

// Collects every line written while it lives. Captures nest; each sees all lines.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    // Lines whose text contains the fragment.
    int Count(std::string_view fragment) const;
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    void Clear();

  private:
    int _id;
};

}  // namespace engine

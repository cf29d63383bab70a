/*
 * Sends each line to the console, the open log files and a capture hook. All of them hang on one
 * shared LogState guarded by its mutex, so lines from different threads do not mix. The mutex is
 * not recursive: a function that holds it must let go before calling another that locks it.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace eng {
namespace {
struct LogState {
    std::mutex mutex;
    FILE* engineFile = nullptr;
    FILE* errorFile = nullptr;
    bool echo = true;
    std::function<void(std::string_view, bool)> capture;
    std::set<std::string, std::less<>> seenOnce;
};
LogState& State() {
    static LogState s;
    return s;
}
void Write(std::string_view line, bool isError) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        FILE* out = isError ? stderr : stdout;
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
        if (isError) std::fflush(stderr);
    }
    for (FILE* f : {s.engineFile, isError ? s.errorFile : nullptr}) {
        if (!f) continue;
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
        std::fflush(f);
    }
    // Runs with the mutex held, so a hook that logs would deadlock.
    if (s.capture) s.capture(line, isError);
}
}  // namespace

void Log(std::string_view line) { Write(line, false); }
void LogError(std::string_view line) { Write(line, true); }
void LogErrorOnce(std::string_view line) {
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.seenOnce.emplace(line).second) return;
    }
    Write(line, true);
}

namespace log {
void OpenFiles(const std::string& folder) {
    CloseFiles();
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The folder is joined as it stands, so it must end in a separator. A file that fails to open
    // stays null and Write skips it.
    s.engineFile = std::fopen((folder + "engine.log").c_str(), "a");
    s.errorFile = std::fopen((folder + "error.log").c_str(), "a");
}
void CloseFiles() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.engineFile) std::fclose(s.engineFile);
    if (s.errorFile) std::fclose(s.errorFile);
    s.engineFile = s.errorFile = nullptr;
}
void SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    // Off silences standard error as well; the capture hook still gets each line.
    State().echo = echo;
}
void SetCapture(std::function<void(std::string_view, bool)> capture) {
    std::lock_guard lock(State().mutex);
    State().capture = std::move(capture);
}
}  // namespace log
}  // namespace eng

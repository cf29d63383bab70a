#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

namespace eng {
namespace {
struct LogState {
    std::mutex mutex;
    FILE* engineFile = nullptr;
    FILE* errorFile = nullptr;
    bool echo = true;
    std::function<void(std::string_view, bool)> capture;
    std::set<std::string, std::less<>> seenOnce;
    // Lines from before the files open (the store's own, which decides where they go), written
    // into them when they do; bounded, since a run that never opens them keeps none for ever.
    std::vector<std::pair<std::string, bool>> early;
    bool filesOpened = false;
};
constexpr size_t MAX_EARLY_LINES = 256;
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
    if (!s.filesOpened && s.early.size() < MAX_EARLY_LINES) s.early.emplace_back(line, isError);
    if (s.capture) s.capture(line, isError);
}

// Whether the folder is one the game may write its logs in: a folder of this user's own that
// nobody else may write to. Another's folder could hold links laid for the game to follow.
std::string FolderProblem(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0) return std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return "not a folder";
    if (info.st_uid != ::geteuid()) return "a folder of another user";
    if (info.st_mode & S_IWOTH) return "a folder anyone may write to";
    return {};
}

// Opens a log for appending only when it is a plain file of the game's own: never through a link
// (a symbolic one is refused by the open, a hard one by its count), never a device or a FIFO.
FILE* OpenLogFile(const std::string& path, std::string& problem) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem = errno == ELOOP ? "it is a link" : std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_nlink != 1) {
        problem = !S_ISREG(info.st_mode) ? "it is not a regular file"
                  : info.st_nlink != 1   ? "it has another name (a hard link)"
                                         : "it belongs to another user";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);
    FILE* file = ::fdopen(fd, "a");
    if (!file) {
        problem = std::strerror(errno);
        ::close(fd);
    }
    return file;
}
}  // namespace

void Log(std::string_view line) {
    Write(line, false);
}
void LogError(std::string_view line) {
    Write(line, true);
}
void LogErrorOnce(std::string_view line) {
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.seenOnce.emplace(line).second) return;
    }
    Write(line, true);
}

namespace log {
bool OpenFiles(const std::string& folder) {
    CloseFiles();
    std::vector<std::string> problems;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        s.filesOpened = true;
        if (std::string why = FolderProblem(folder); !why.empty()) {
            problems.push_back("log: no log files in " + folder + ": " + why);
        } else {
            std::string why1, why2;
            s.engineFile = OpenLogFile(folder + "engine.log", why1);
            s.errorFile = OpenLogFile(folder + "error.log", why2);
            if (!s.engineFile) problems.push_back("log: " + folder + "engine.log is not written: " + why1);
            if (!s.errorFile) problems.push_back("log: " + folder + "error.log is not written: " + why2);
        }
        for (const auto& [line, isError] : s.early)
            for (FILE* f : {s.engineFile, isError ? s.errorFile : nullptr})
                if (f) std::fprintf(f, "%s\n", line.c_str()), std::fflush(f);
        s.early.clear();
        s.early.shrink_to_fit();
    }
    for (const std::string& p : problems) LogError(p);
    return problems.empty();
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
    State().echo = echo;
}
void SetCapture(std::function<void(std::string_view, bool)> capture) {
    std::lock_guard lock(State().mutex);
    State().capture = std::move(capture);
}
}  // namespace log
}  // namespace eng

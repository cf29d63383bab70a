#pragma once
// Runs the game's program as a child process and collects what it printed, for tests of the
// command line and of whole headless runs.

#include <string>

namespace test {

struct ProgramRun {
    int exitCode = -1;
    std::string output;  ///< standard output and standard error together
};

/// Runs build/eureka with the given arguments (already quoted for the shell), headless-friendly
/// environment set, and waits for it. Without a --prefs argument the run gets a store file of its own.
ProgramRun RunProgram(const std::string& arguments);

/// A run bounded in time, with what it took.
struct BoundedRun : ProgramRun {
    bool timedOut = false;     ///< killed at the time limit
    double seconds = 0;        ///< wall-clock time
    double peakMegabytes = 0;  ///< the largest resident memory the program had
};
/// RunProgram, killed (with its children) when it runs past seconds.
BoundedRun RunProgramBounded(const std::string& arguments, double seconds);

/// Runs checks of the browser build in headless Chromium (web/test/browser.mjs: "showcase",
/// "play", "back"), with the pictures they take written to outDir.
ProgramRun RunBrowserChecks(const std::string& checks, const std::string& outDir);
/// RunBrowserChecks' exit code when there is no browser build or no browser to test it with. Such
/// a run skips its test, unless EUREKA_WEB_REQUIRED is set (CI, which builds both).
constexpr int NOTHING_TO_TEST = 77;
bool BrowserTestsRequired();

/// A fresh empty folder under the temporary folder, for files a run writes.
std::string TempFolder(const std::string& stem);

}  // namespace test

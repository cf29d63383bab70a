/*
 * Builds shell command lines for the native program and the browser checks, then runs them through
 * popen. Both runners end in RunCommand, which blocks until the child finishes and merges its
 * output with its exit code. Arguments reach the shell unescaped, so callers quote them.
 */
#include "tests/support/RunProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace test {
namespace {
ProgramRun RunCommand(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    // A child killed by a signal has no exit status, so it reports -1, as a failed popen does.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
}  // namespace

ProgramRun RunProgram(const std::string& arguments) {
    // Runs never share the player's real store: each gets its own file unless the test names one.
    std::string prefs;
    if (arguments.find("--prefs") == std::string::npos) {
        // The counter separates runs within this process; TempFolder's pid suffix separates
        // concurrent test processes.
        static int count = 0;
        prefs = "--prefs '" + TempFolder("eureka-run-" + std::to_string(++count)) + "/prefs.db' ";
    }
    return RunCommand(std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + EUREKA_BINARY + "' " + prefs +
                      arguments + " 2>&1");
}

ProgramRun RunBrowserChecks(const std::string& checks, const std::string& outDir) {
    const std::string source = EUREKA_SOURCE_DIR;
    return RunCommand("node '" + source + "/web/test/browser.mjs' --build '" + source +
                      "/build-web' --out '" + outDir + "' " + checks + " 2>&1");
}

bool BrowserTestsRequired() {
    const char* required = std::getenv("EUREKA_WEB_REQUIRED");
    // Unset, empty and "0" mean no; any other value, even "false", means yes.
    return required && *required && std::string(required) != "0";
}

std::string TempFolder(const std::string& stem) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / (stem + "-" + std::to_string(getpid()));
    // Reusing a stem within one process deletes the earlier folder and its files.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

}  // namespace test

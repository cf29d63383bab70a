/*
 * Runs the program under test, or the browser checks through node, as a child process and hands
 * back its output and exit code. Plain runs go through popen and wait for as long as the child
 * takes. The bounded run forks by itself, because it needs the pid to kill at the time limit and
 * to read the child's own resource use. Both build the same shell line, with stderr merged into
 * stdout.
 */
#include "tests/support/RunProgram.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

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
    // Death by a signal has no exit status, so it reads as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs never share the player's real store: each gets its own file unless the test names one.
std::string ProgramLine(const std::string& arguments) {
    std::string prefs;
    if (arguments.find("--prefs") == std::string::npos) {
        // In a bounded run this counts up only in the forked child; the child's pid in the folder
        // name still keeps the stores apart.
        static int count = 0;
        prefs = "--prefs '" + TempFolder("eureka-run-" + std::to_string(++count)) + "/prefs.db' ";
    }
    return std::string("'") + EUREKA_BINARY + "' " + prefs + arguments + " 2>&1";
}
}  // namespace

ProgramRun RunProgram(const std::string& arguments) {
    return RunCommand("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + ProgramLine(arguments));
}

BoundedRun RunProgramBounded(const std::string& arguments, double seconds) {
    BoundedRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);  // its own group, so a kill at the limit reaches whatever it started
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // exec: the shell becomes the program, so the child's resource use is the program's.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string command = "exec " + ProgramLine(arguments);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its write end, or read would never report the end of the output.
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return run;
    }
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    char buffer[4096];
    for (;;) {
        double left = seconds - elapsed();
        if (left <= 0) {
            run.timedOut = true;
            kill(-pid, SIGKILL);
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        // Rounded up so that a remainder under 1 ms still waits: 0.25 s gives 251, 0.0004 s gives
        // 1. A timeout or an interrupted poll goes back to the limit check.
        if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        run.output.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    // Reaps the child and yields the usage of this child alone.
    wait4(pid, &status, 0, &usage);
    run.seconds = elapsed();
    // Linux counts ru_maxrss in kilobytes: 2048 becomes 2.
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.exitCode = !run.timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ProgramRun RunBrowserChecks(const std::string& checks, const std::string& outDir) {
    const std::string source = EUREKA_SOURCE_DIR;
    return RunCommand("node '" + source + "/web/test/browser.mjs' --build '" + source + "/build-web' --out '" + outDir +
                      "' " + checks + " 2>&1");
}

// Unset, empty and "0" mean no; other values, even "false", mean yes.
bool BrowserTestsRequired() {
    const char* required = std::getenv("EUREKA_WEB_REQUIRED");
    return required && *required && std::string(required) != "0";
}

// The same stem in the same process gives the same path, so a second call erases what the first
// one's folder held.
std::string TempFolder(const std::string& stem) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / (stem + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

}  // namespace test

// Durability under a hard kill: a child process writes key i = i in a loop and reports each write
// that returned to a pipe; the parent kills it with SIGKILL at a random moment, then checks that the
// file opens sound and holds every reported write. Many rounds on one file, so kills land during
// open, recovery of the previous round's log, and writes.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/store/SqlitePrefs.h"
#include "tests/engine/store/StoreTestSupport.h"

using eng::SqlitePrefs;

namespace {

constexpr int ROUNDS = 30;

// The child's whole life: never returns into the test framework.
[[noreturn]] void WriteUntilKilled(const std::string& path, int first, int reportFd) {
    auto store = SqlitePrefs::Open(path);
    if (!store) _exit(2);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = first; std::chrono::steady_clock::now() < giveUp; ++i) {
        if (!store->Set("k" + std::to_string(i), i)) _exit(3);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(5);
}

// Reads the reports that arrive before the deadline, then kills the child and drains the rest. The
// deadline counts from the fork, or from the first report so that the kill lands among writes even
// on a slow, loaded machine.
std::vector<int> ReportsUntilKill(pid_t child, int readFd, std::chrono::milliseconds lifetime, bool fromFirstReport,
                                  int& status) {
    std::vector<int> reports;
    auto drain = [&] {
        int value;
        while (read(readFd, &value, sizeof value) == sizeof value) reports.push_back(value);
    };
    if (fromFirstReport) {
        int value;
        pollfd p{readFd, POLLIN, 0};
        if (poll(&p, 1, 10000) > 0 && read(readFd, &value, sizeof value) == sizeof value) reports.push_back(value);
    }
    const auto deadline = std::chrono::steady_clock::now() + lifetime;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{readFd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) > 0) {
            int value;
            ssize_t n = read(readFd, &value, sizeof value);
            if (n == sizeof value) reports.push_back(value);
            if (n <= 0) break;
        }
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    drain();
    return reports;
}

TEST(CrashTest, EveryReportedWriteSurvivesAKillNineAndTheFileStaysSound) {
    test::ScratchFolder folder;
    const std::string path = folder.File("prefs.db");
    // The kill moments are random; the seed is printed, and EUREKA_CRASH_SEED runs one again.
    const char* given = std::getenv("EUREKA_CRASH_SEED");
    const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::printf("kill moments seeded with %u (EUREKA_CRASH_SEED=%u runs them again)\n", seed, seed);
    SCOPED_TRACE("EUREKA_CRASH_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetimeMs(2, 40);
    int next = 0;  // the child starts after the last reported key, overwriting anything unreported
    int killedDuringWrites = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::fflush(nullptr);  // so the child holds no copy of unwritten output
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(path, next, fds[1]);
        }
        close(fds[1]);
        int status = 0;
        std::vector<int> reports =
            ReportsUntilKill(child, fds[0], std::chrono::milliseconds(lifetimeMs(random)), round % 2 == 1, status);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own with status " << status;
        killedDuringWrites += !reports.empty();

        test::ErrorLines errors;
        auto store = SqlitePrefs::Open(path);
        ASSERT_TRUE(store);
        ASSERT_EQ(store->movedAside(), "") << (errors.lines.empty() ? "" : errors.lines[0]);
        ASSERT_TRUE(errors.lines.empty()) << errors.lines[0];
        for (int i = 0; i < (reports.empty() ? next : reports.back() + 1); ++i) {
            const eng::PrefValue* v = store->Find("k" + std::to_string(i));
            ASSERT_TRUE(v && std::get<int>(*v) == i) << "key k" << i << " lost";
        }
        if (!reports.empty()) next = reports.back() + 1;
    }
    // Half the rounds wait for writes before the kill; if they saw none the test proved little.
    EXPECT_GE(killedDuringWrites, ROUNDS / 2);
    EXPECT_GT(next, 0);
}

// Values stored together are never half there: a child stores a win and its coins as one write
// in a loop, and whenever it is killed the file holds both of the same round or neither.
[[noreturn]] void StoreWinsUntilKilled(const std::string& path, int reportFd) {
    auto store = SqlitePrefs::Open(path);
    if (!store) _exit(2);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 1; std::chrono::steady_clock::now() < giveUp; ++i) {
        if (!store->SetAll({{"Level", eng::PrefValue(i)},
                            {"Coin", eng::PrefValue(i * 30)},
                            {"Note", eng::PrefValue(std::string(200, 'x'))}}))
            _exit(3);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(5);
}

TEST(CrashTest, ValuesStoredTogetherSurviveAKillNineTogetherOrNotAtAll) {
    test::ScratchFolder folder;
    const std::string path = folder.File("prefs.db");
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> lifetimeMs(2, 40);
    int killedDuringWrites = 0;
    for (int round = 0; round < ROUNDS / 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            StoreWinsUntilKilled(path, fds[1]);
        }
        close(fds[1]);
        int status = 0;
        std::vector<int> reports =
            ReportsUntilKill(child, fds[0], std::chrono::milliseconds(lifetimeMs(random)), true, status);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        killedDuringWrites += !reports.empty();
        auto store = SqlitePrefs::Open(path);
        ASSERT_TRUE(store);
        const eng::PrefValue* level = store->Find("Level");
        const eng::PrefValue* coin = store->Find("Coin");
        ASSERT_EQ(level == nullptr, coin == nullptr) << "one of the two stored without the other";
        if (!level) continue;
        EXPECT_EQ(std::get<int>(*coin), std::get<int>(*level) * 30) << "a win and coins of different rounds";
        if (!reports.empty()) {
            EXPECT_GE(std::get<int>(*level), reports.back()) << "a reported write lost";
        }
    }
    EXPECT_GE(killedDuringWrites, ROUNDS / 4);
}

}  // namespace

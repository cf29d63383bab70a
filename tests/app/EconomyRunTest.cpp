// The economy played through the real program from a fresh record over two days
// (tools/economy-run): the store ends with exactly what the steps add up to, with a working,
// failing or absent advertising network.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/support/RunProgram.h"

namespace {

struct Result {
    int exitCode = -1;
    std::string output;
};

Result RunTool(const std::string& arguments) {
    std::string binary = EUREKA_BINARY;
    std::string build = binary.substr(0, binary.find_last_of('/'));
    std::string command = "python3 '" + std::string(EUREKA_SOURCE_DIR) + "/tools/economy-run' --build '" + build +
                          "' " + arguments + " 2>&1";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(EconomyRun, TwoDaysFromAFreshRecordAddUpWhateverTheAdvertisingNetworkDoes) {
    for (const char* ads : {"working", "fail", "absent"}) {
        SCOPED_TRACE(ads);
        std::string dir = test::TempFolder(std::string("economy-") + ads);
        Result r = RunTool(std::string("--ads ") + ads + " --keep '" + dir + "'");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("the store holds what the steps add up to"), std::string::npos) << r.output;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <regex>

#include "engine/core/Math.h"
#include "tests/support/RunProgram.h"

namespace {

struct Report {
    int enters = -1, exits = -1;
    std::map<std::string, eng::Vec2> at;
};

Report Read(const std::string& output) {
    Report r;
    std::smatch m;
    std::regex counts(R"(Zone: trigger enters (\d+), exits (\d+))");
    if (std::regex_search(output, m, counts)) r.enters = std::stoi(m[1]), r.exits = std::stoi(m[2]);
    std::regex place(R"(([A-Za-z/ 0-9]+): at \((-?[0-9.]+), (-?[0-9.]+)\))");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), place); it != std::sregex_iterator(); ++it)
        r.at[(*it)[1]] = {std::stof((*it)[2]), std::stof((*it)[3])};
    return r;
}

// The showcase scene, played headless by the program for 300 frames (5 s).
TEST(ShowcaseTest, RopeBallStackAndPlatformBehave) {
    const std::string args = "--headless --scene physics-showcase --frames 300";
    test::ProgramRun run = test::RunProgram(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("rror"), std::string::npos) << run.output;
    Report r = Read(run.output);

    // The ball swings through the zone and back about once a second and a half.
    EXPECT_GE(r.enters, 3) << run.output;
    EXPECT_TRUE(r.exits == r.enters || r.exits == r.enters - 1) << run.output;
    ASSERT_EQ(r.at.size(), 4u) << run.output;
    // On a rope of 2.4 units plus its radius from the pin at (0.6, 3).
    EXPECT_LE(eng::Vec2::Distance(r.at["Ball"], {0.6f, 3.0f}), 2.75f);
    // The platform is half way along its second leg back; the box rode along on it.
    EXPECT_NEAR(r.at["Platform"].x, 0.6f, 0.01f);
    EXPECT_NEAR(r.at["Passenger"].x, r.at["Platform"].x, 0.2f);
    EXPECT_NEAR(r.at["Passenger"].y, -1.21f, 0.02f);
    // The stack still stands where it was built.
    EXPECT_NEAR(r.at["Stack/Box 3"].x, -1.9f, 0.02f);
    EXPECT_NEAR(r.at["Stack/Box 3"].y, -1.06f, 0.03f);

    // The same run prints the same report.
    test::ProgramRun again = test::RunProgram(args);
    Report r2 = Read(again.output);
    EXPECT_EQ(r2.enters, r.enters);
    EXPECT_EQ(r2.at["Ball"].x, r.at["Ball"].x);
    EXPECT_EQ(r2.at["Ball"].y, r.at["Ball"].y);
}

}  // namespace

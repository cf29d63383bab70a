#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"

using test::RunProgram;

// The scene's music and jingle go through SDL_mixer on the dummy driver, start to end.
TEST(Program, AudioShowcasePlaysThroughTheMixer) {
    auto run = RunProgram("--headless --scene audio-showcase --frames 120");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("audio: SDL_mixer on driver dummy"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("audio: closed; 2 voices played through SDL_mixer, 0 could not play"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("rror"), std::string::npos) << run.output;
}

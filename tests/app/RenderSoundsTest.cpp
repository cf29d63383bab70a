// --render-sounds writes every clip of the sound set as a WAV file SDL can read back unchanged,
// and the sheet of their waveforms.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "tests/support/RunProgram.h"

namespace {

TEST(RenderSounds, WritesEveryClipAndTheSheet) {
    std::string dir = test::TempFolder("render-sounds");
    test::ProgramRun run = test::RunProgram("--render-sounds " + dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("sounds: 47 clips"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir + "/sounds.png"));

    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    ASSERT_TRUE(SDL_LoadWAV((dir + "/theme.wav").c_str(), &wav, &data, &bytes)) << SDL_GetError();
    EXPECT_EQ(wav.freq, 44100);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.format, AUDIO_S16LSB);
    EXPECT_EQ(bytes, 24u * 44100 * 2);
    SDL_FreeWAV(data);
}

TEST(RenderSounds, RefusesAFolderItCannotWrite) {
    test::ProgramRun run = test::RunProgram("--render-sounds /proc/no-such-place");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot write"), std::string::npos) << run.output;
}

}  // namespace

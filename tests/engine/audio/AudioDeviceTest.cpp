/*
 * Drives the static Audio interface through a real SDL_mixer device and then with a driver name
 * that cannot open. The checks combine voice lifetimes, stepped by hand with Advance, with the log
 * lines gathered through a capture. Device, capture and environment outlive a test, so each test
 * undoes its own changes before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {
// A quarter second of square wave that flips sign every 50 samples; the Advance steps in the tests
// are chosen against this length.
std::shared_ptr<AudioClip> Tone() {
    std::vector<int16_t> s(AudioClip::RATE / 4);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>((i / 50) % 2 ? 8000 : -8000);
    return std::make_shared<AudioClip>("tone", 1, std::move(s));
}
}  // namespace

// Tests run with SDL_AUDIODRIVER=dummy: SDL_mixer opens and mixes for real, nobody hears it.
TEST(MixerAudioDevice, PlaysThroughSdlMixerOnTheDummyDriver) {
    std::vector<std::string> lines;
    log::SetCapture([&](std::string_view line, bool) { lines.emplace_back(line); });
    Audio::OpenDefault();
    EXPECT_EQ(Audio::device().Describe().rfind("SDL_mixer on driver dummy", 0), 0u) << Audio::device().Describe();
    auto tone = Tone();
    VoiceId plain = Audio::Play(tone, {0.5f});
    VoiceId shifted = Audio::Play(tone, {1, 1.5f, true, 0.1});  // own buffer: offset, loop and pitch
    Audio::Pause(shifted);
    Audio::Resume(shifted);
    Audio::SetVolume(plain, 0.2f);
    // 0.3 s runs past the 0.25 s tone, so the plain voice ends while the looping one goes on.
    Audio::Advance(0.3);
    EXPECT_FALSE(Audio::Exists(plain));
    EXPECT_TRUE(Audio::Exists(shifted));
    // Closing logs the summary, so it has to happen while the capture is still set.
    Audio::Close();
    log::SetCapture(nullptr);
    bool summary = false;
    for (auto& l : lines)
        summary = summary || l == "audio: closed; 2 voices played through SDL_mixer, 0 could not play";
    EXPECT_TRUE(summary);
}

TEST(Audio, WithoutADeviceTheSameCallsRunSilentAndSaySoOnce) {
    std::vector<std::string> lines;
    log::SetCapture([&](std::string_view line, bool) { lines.emplace_back(line); });
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer from getenv.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio::OpenDefault();
    Audio::OpenDefault();
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    log::SetCapture(nullptr);

    int said = 0;
    for (auto& l : lines) said += l.find("playing silent") != std::string::npos;
    EXPECT_EQ(said, 1);
    VoiceId v = Audio::Play(Tone());
    EXPECT_TRUE(Audio::Exists(v));
    Audio::Advance(0.1);
    EXPECT_NEAR(Audio::Position(v), 0.1, 1e-9);
    Audio::Advance(0.2);
    EXPECT_FALSE(Audio::Exists(v));
    EXPECT_EQ(Audio::Play(nullptr), 0u);
    Audio::Close();
}

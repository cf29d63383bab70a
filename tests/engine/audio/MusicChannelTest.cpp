/*
 * Tests the music channel's cross-fades, pausing and fade-out by reading back the volumes the
 * recording device was given. MusicChannel is static and lives outside the world, so one test's
 * music would carry on into the next unless TearDown stopped it. volume() gives the target at
 * once, while currentVolume() follows the fade frame by frame.
 */
#include <gtest/gtest.h>

#include "engine/audio/MusicChannel.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace eng;
using Kind = RecordingAudioDevice::Kind;

namespace {

class MusicTest : public test::AudioFixture {
protected:
    std::shared_ptr<AudioClip> menu = Clip("menu", 10), level = Clip("level", 10);
    // Stops the channel before the base class closes the device its voices play on.
    void TearDown() override {
        MusicChannel::Stop();
        AudioFixture::TearDown();
    }
    // The volumes a clip was given, from its start on.
    std::vector<float> Volumes(const std::string& clip) {
        std::vector<float> out;
        for (auto& e : rec->entries())
            if (e.clip == clip && (e.kind == Kind::Start || e.kind == Kind::Volume)) out.push_back(e.volume);
        return out;
    }
};

}  // namespace

TEST_F(MusicTest, CrossFadeRampsTheOldTrackDownAndTheNewOneUp) {
    MusicChannel::Play(menu, 0.8f);
    Frames(10);
    MusicChannel::Play(level, 0.6f, 0.5f);
    EXPECT_TRUE(MusicChannel::isFading());
    EXPECT_EQ(MusicChannel::clip(), level);
    EXPECT_FLOAT_EQ(MusicChannel::volume(), 0.6f);
    float fadeStart = Time::unscaledTime();
    // The fade takes 30 frames; the other 10 show that it settles and stays there.
    Frames(40);
    EXPECT_FALSE(MusicChannel::isFading());

    std::vector<float> down = Volumes("menu"), up = Volumes("level");
    ASSERT_GE(down.size(), 25u);
    EXPECT_FLOAT_EQ(down.front(), 0.8f);
    EXPECT_FLOAT_EQ(down.back(), 0);
    // Read backwards, a falling ramp is a rising one. Equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
    ASSERT_GE(up.size(), 25u);
    EXPECT_FLOAT_EQ(up.front(), 0);
    EXPECT_FLOAT_EQ(up.back(), 0.6f);
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    // Halfway through, each track is about halfway.
    EXPECT_NEAR(up[15], 0.3f, 0.03f);
    // Entry 0 is the start volume, so entry 15 is 15 of 30 fade frames in: 0.8 down to 0.4, as 0.6
    // is up to 0.3 above. This relies on the steady frames before the fade logging no volume
    // changes. The tolerances allow for one frame of drift, about 0.027 here and 0.02 for the new
    // track.
    EXPECT_NEAR(down[15], 0.4f, 0.04f);
    auto stops = rec->Of(Kind::Stop, "menu");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NEAR(stops[0].time - fadeStart, 0.5f, 1.5f / 60);
    EXPECT_TRUE(MusicChannel::isPlaying());
    EXPECT_FLOAT_EQ(MusicChannel::currentVolume(), 0.6f);
}

TEST_F(MusicTest, TheTrackAlreadyPlayingOnlyChangesVolume) {
    MusicChannel::Play(menu, 1);
    Frames(30);
    MusicChannel::Play(menu, 0.5f, 0.5f);
    EXPECT_EQ(rec->Of(Kind::Start, "menu").size(), 1u);
    // No frame has passed since Play, so the new volume applies at once and the fade time is not
    // used for a track already playing.
    EXPECT_FLOAT_EQ(MusicChannel::currentVolume(), 0.5f);
    EXPECT_NEAR(MusicChannel::time(), 0.5f, 1e-4);  // not restarted
}

TEST_F(MusicTest, PauseHoldsTheFadeAndResumeGoesOn) {
    MusicChannel::Play(menu, 1);
    MusicChannel::Play(level, 1, 1.0f);
    Frames(15);
    float heard = MusicChannel::currentVolume();
    MusicChannel::Pause();
    EXPECT_FALSE(MusicChannel::isPlaying());
    EXPECT_TRUE(MusicChannel::isPaused());
    // A full second, as long as the whole fade, so a fade that kept running would have finished
    // here.
    Frames(60);
    EXPECT_FLOAT_EQ(MusicChannel::currentVolume(), heard);
    EXPECT_NEAR(MusicChannel::time(), 0.25f, 1e-4);
    MusicChannel::Resume();
    EXPECT_TRUE(MusicChannel::isPlaying());
    // The 0.25 s before the pause and this second together exceed the 1 s fade.
    Frames(60);
    EXPECT_FALSE(MusicChannel::isFading());
    EXPECT_FLOAT_EQ(MusicChannel::currentVolume(), 1);
    EXPECT_EQ(rec->Of(Kind::Pause).size(), 2u);  // both tracks of the fade
}

TEST_F(MusicTest, StopFadesOutAndMusicOutlivesTheScene) {
    MusicChannel::Play(menu, 0.5f);
    world.reset();  // a scene load: the channel is not part of any world
    world = std::make_unique<World>();
    AudioSystem::Of(world.get());
    Frames(5);
    EXPECT_TRUE(MusicChannel::isPlaying());
    MusicChannel::Stop(0.25f);
    // Once Stop is called the channel no longer counts as playing, though its voice is still
    // fading out.
    EXPECT_FALSE(MusicChannel::isPlaying());
    EXPECT_TRUE(MusicChannel::isFading());
    // 20 frames are 0.33 s, enough for the 0.25 s fade to end and release the voice.
    Frames(20);
    EXPECT_FALSE(MusicChannel::isFading());
    EXPECT_EQ(Audio::voiceCount(), 0u);
    EXPECT_FLOAT_EQ(Volumes("menu").back(), 0);
}

/*
 * Checks how an AudioSource turns its settings and calls into voices on the recording device. A
 * test builds a source on an object in the fixture's world, steps time in frames of 1/60 s, and
 * compares the source's own state with the Start, Stop, Pause, Resume and Volume records. The
 * records pile up over a test, so checks take the latest one or count them all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace eng;
using Kind = RecordingAudioDevice::Kind;

namespace {

class AudioSourceTest : public test::AudioFixture {
protected:
    // The flag and the clip are set before AddComponent because adding to an active object can
    // start playback at once. The object owns the source; the returned pointer is borrowed.
    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
        GameObject* o = world->CreateObject("Speaker");
        auto s = std::make_unique<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->SetClip(std::move(clip));
        return static_cast<AudioSource*>(o->AddComponent(std::move(s)));
    }
};

}  // namespace

TEST_F(AudioSourceTest, OneShotVolumesAreClampedToWhatCanBeHeard) {
    // Source volume and scale are each limited to 0..1 before they are multiplied: 0.5 x 1.15 is
    // heard as 0.5, not 0.575, and 2 x 0.3 as 0.3, not 0.6. A NaN scale gives 0. Silent one-shots
    // still record a Start.
    struct Case {
        float sourceVolume, scale;
        bool mute;
        float heard;
    } cases[] = {
        {1, 1.15f, false, 1},   {0.5f, 1.15f, false, 0.5f}, {0.5f, 0.5f, false, 0.25f}, {1, -1, false, 0},
        {2, 0.3f, false, 0.3f}, {-1, 1, false, 0},          {1, NAN, false, 0},         {1, 1, true, 0},
    };
    AudioSource* s = Source(Clip("main", 1));
    auto pop = Clip("pop", 0.2);
    for (const Case& c : cases) {
        s->SetVolume(c.sourceVolume);
        s->SetMute(c.mute);
        s->PlayOneShot(pop, c.scale);
        auto starts = rec->Of(Kind::Start, "pop");
        ASSERT_FALSE(starts.empty());
        EXPECT_FLOAT_EQ(starts.back().volume, c.heard)
            << c.sourceVolume << " x " << c.scale << (c.mute ? " muted" : "");
    }
    EXPECT_EQ(s->volume(), 1.0f);  // the last case's volume, already within 0..1
}

TEST_F(AudioSourceTest, PauseStopsTheClockAndUnPauseGoesOnFromThere) {
    AudioSource* s = Source(Clip("song", 0.5));
    s->Play();
    Frames(6);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.1f, 1e-4);

    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Half a second would carry the position from 0.1 to 0.6, past the clip's end, if the pause
    // did not hold it.
    Frames(30);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.1f, 1e-4);

    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Frames(6);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4);
    ASSERT_EQ(rec->Of(Kind::Pause, "song").size(), 1u);
    ASSERT_EQ(rec->Of(Kind::Resume, "song").size(), 1u);
    // The record's clock runs on during the pause, so the two stamps lie 30 frames apart.
    EXPECT_NEAR(rec->Of(Kind::Resume, "song")[0].time - rec->Of(Kind::Pause, "song")[0].time, 0.5f, 1e-4);

    // 18 frames are 0.3 s, which takes the position from 0.2 to the clip's 0.5 s end. Running out
    // is recorded as a Stop too.
    Frames(18);  // past the end of a clip that does not loop
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(rec->Of(Kind::Stop, "song").size(), 1u);
}

TEST_F(AudioSourceTest, OneShotsPauseAndStopWithTheSource) {
    AudioSource* s = Source(Clip("main", 1));
    s->PlayOneShot(Clip("a", 1));
    s->PlayOneShot(Clip("b", 1));
    EXPECT_TRUE(s->isPlaying());  // one-shots alone count as playing
    s->Pause();
    EXPECT_EQ(rec->Of(Kind::Pause).size(), 2u);
    EXPECT_FALSE(s->isPlaying());
    // Stop also ends paused voices, which is why the UnPause below finds none.
    s->Stop();
    EXPECT_EQ(rec->Of(Kind::Stop).size(), 2u);
    EXPECT_EQ(Audio::voiceCount(), 0u);
    s->UnPause();  // nothing left to resume
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopingWrapsAndTimeCanBeSet) {
    AudioSource* s = Source(Clip("loop", 0.5));
    s->SetLoop(true);
    s->SetTime(0.25f);  // while stopped: where the next Play starts
    s->Play();
    EXPECT_DOUBLE_EQ(rec->Of(Kind::Start, "loop").back().offset, 0.25);
    Frames(30);  // 0.25 + 0.5 wraps to 0.25
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-4);
    // Seeking while playing shows up as a new Start at the new offset.
    s->SetTime(0.4f);
    EXPECT_NEAR(s->time(), 0.4f, 1e-6);
    EXPECT_DOUBLE_EQ(rec->Of(Kind::Start, "loop").back().offset, 0.4f);

    s->SetPitch(2);  // twice as fast from here
    // Two frames at double pitch advance the clip by 4/60 s, to about 0.467, just short of the
    // wrap at 0.5.
    Frames(2);
    EXPECT_NEAR(s->time(), 0.4f + 4.0f / 60, 1e-4);
    // A time past the end is clamped even on a looping source; only playback wraps.
    s->SetTime(99);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4);  // clamped to the clip
}

TEST_F(AudioSourceTest, VolumeAndMuteReachWhatPlays) {
    AudioSource* s = Source(Clip("main", 1));
    s->Play();
    s->PlayOneShot(Clip("pop", 1), 0.5f);
    s->SetVolume(0.4f);
    auto volumes = rec->Of(Kind::Volume);
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_FLOAT_EQ(volumes[0].volume, 0.4f);  // main
    EXPECT_FLOAT_EQ(volumes[1].volume, 0.2f);  // the one-shot keeps its scale
    s->SetMute(true);
    EXPECT_FLOAT_EQ(rec->Of(Kind::Volume, "main").back().volume, 0);
    EXPECT_TRUE(s->isPlaying());  // muted is still playing
}

TEST_F(AudioSourceTest, PlaysWhenEnabledAndStopsWhenDisabled) {
    AudioSource* s = Source(Clip("awake", 1), true);
    EXPECT_TRUE(s->isPlaying());
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio::voiceCount(), 0u);
    s->Play();  // a disabled source does not play
    EXPECT_EQ(Audio::voiceCount(), 0u);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    // One Start from being added and one from being activated again; the Play while inactive left
    // none.
    EXPECT_EQ(rec->Of(Kind::Start, "awake").size(), 2u);
    world->DestroyImmediate(s->gameObject());
    EXPECT_EQ(Audio::voiceCount(), 0u);
}

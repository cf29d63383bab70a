// The sound manager on the recording device: effects and the "SoundOn" setting, delayed effects,
// music switches and cross-fades, ducking, pausing, "MusicOn" and the sound set's lookups.

#include <map>

#include "tests/game/sound/SoundFixture.h"

namespace test {
namespace {

using game::PrefInfo;
using game::SFX;
namespace prefkey = game::prefkey;

TEST_F(SoundTest, EffectsPlayOverEachOtherOnlyWhileSoundIsOn) {
    MakeManager();
    sound->PlaySFX(SFX::clickSFX, 0.7f);
    sound->PlaySFX(SFX::firework, 1);
    ASSERT_EQ(Of(Kind::Start).size(), 2u);
    EXPECT_FLOAT_EQ(Of(Kind::Start, "click")[0].volume, 0.7f);
    EXPECT_EQ(Of(Kind::Stop).size(), 0u);  // the second did not cut the first

    rec->Clear();
    PrefInfo::SetInt(prefkey::SoundOn, 0);
    sound->PlaySFX(SFX::clickSFX, 1);
    sound->PlaySFX(SFX::firework, 5, 0.5f);  // delayed, and louder than full: still nothing
    sound->PlaySFX(SFX::restart, 1);         // a name without an entry
    Seconds(1);
    EXPECT_TRUE(Of(Kind::Start).empty());
}

TEST_F(SoundTest, DelayedEffectWaitsGameTimeAndIsLouderUpToFullVolume) {
    MakeManager();
    sound->PlaySFX(SFX::clickSFX, 0.5f, 1);
    sound->PlaySFX(SFX::firework, 1, 1);
    // Just short of the delay of 1 s. The next 0.1 s lead to 1.05, just past it.
    Seconds(0.95);
    EXPECT_TRUE(Of(Kind::Start).empty());
    Seconds(0.1);
    ASSERT_EQ(Of(Kind::Start, "click").size(), 1u);
    // A delayed effect gains 0.15 on the volume asked for: 0.5 becomes 0.65.
    EXPECT_NEAR(Of(Kind::Start, "click")[0].volume, 0.65f, 1e-5);
    EXPECT_FLOAT_EQ(Of(Kind::Start, "firework")[0].volume, 1.0f);  // 1.15 is heard at 1

    rec->Clear();
    sound->PlaySFX(SFX::clickSFX, 0.5f, 0.5f);
    eng::Time::SetTimeScale(0);  // a frozen game holds the delayed effect
    // Frames go on while the time scale is 0, so a delay counted in real time would run out here.
    Seconds(2);
    EXPECT_TRUE(Of(Kind::Start).empty());
    eng::Time::SetTimeScale(1);
    // No game time has passed since the request, so the whole delay of 0.5 s still lies ahead and
    // 0.6 covers it.
    Seconds(0.6);
    EXPECT_EQ(Of(Kind::Start, "click").size(), 1u);
}

TEST_F(SoundTest, LevelMusicCrossFadesFromTheHomeMusic) {
    MakeManager();
    sound->PlayMusic(SFX::menutheme, 1);
    ASSERT_EQ(Of(Kind::Start, "menutheme").size(), 1u);
    EXPECT_TRUE(Of(Kind::Start, "menutheme")[0].loop);
    Seconds(1);
    // Real time, to be compared with the times in the device's record.
    float asked = eng::Time::unscaledTime();

    sound->PlayMusic(SFX::theme, 0.6f);
    EXPECT_TRUE(sound->isChanging);
    // Falling and rising take about half a second each, so the whole change is over after some 1
    // s.
    Seconds(1.5);
    EXPECT_FALSE(sound->isChanging);
    EXPECT_EQ(MusicClip(), "theme");
    EXPECT_FLOAT_EQ(sound->musicPlayer->volume(), 0.6f);
    EXPECT_TRUE(sound->IsMusicPlaying());

    // menutheme falls to silence in about half a second, then theme starts and rises to 0.6 in
    // about half a second more.
    auto starts = Of(Kind::Start, "theme");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(starts[0].time - asked, 0.5f, 0.05f);
    auto menuVolumes = Of(Kind::Volume, "menutheme");
    ASSERT_FALSE(menuVolumes.empty());
    // The first recorded change is already below full volume, so the fall begins from the volume
    // of 1 that was playing.
    EXPECT_LT(menuVolumes.front().volume, 1.0f);
    EXPECT_FLOAT_EQ(menuVolumes.back().volume, 0.0f);
    auto themeVolumes = Of(Kind::Volume, "theme");
    ASSERT_FALSE(themeVolumes.empty());
    EXPECT_NEAR(themeVolumes.back().time - starts[0].time, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(themeVolumes.back().volume, 0.6f);
    // The rise may pause but never step back, which would be heard as a flutter.
    for (size_t i = 1; i < themeVolumes.size(); ++i) EXPECT_GE(themeVolumes[i].volume, themeVolumes[i - 1].volume);
}

TEST_F(SoundTest, AskingForTheMusicThatPlaysOnlyChangesItsVolume) {
    MakeManager();
    sound->PlayMusic(SFX::menutheme, 1);
    Seconds(0.5);
    sound->PlayMusic(SFX::menutheme, 0.4f);
    Seconds(1);
    // Counted over the whole test: one start and no stop mean that the second request left the
    // playing music alone.
    EXPECT_EQ(Of(Kind::Start).size(), 1u);
    EXPECT_EQ(Of(Kind::Stop).size(), 0u);
    EXPECT_FALSE(sound->isChanging);
    EXPECT_FLOAT_EQ(sound->musicPlayer->volume(), 0.4f);
}

TEST_F(SoundTest, StopMusicDucksAndContinueMusicRaisesOrResumes) {
    MakeManager();
    sound->PlayMusic(SFX::menutheme, 1);
    sound->StopMusic();
    EXPECT_TRUE(sound->IsMusicPlaying());
    // StopMusic does not stop: the music plays on at 0.1.
    EXPECT_FLOAT_EQ(sound->musicPlayer->volume(), 0.1f);
    sound->ContinueMusic();
    // Raised to a fixed 0.5, not back to the 1 asked for at first.
    EXPECT_FLOAT_EQ(sound->musicPlayer->volume(), 0.5f);

    sound->PauseMusic();
    EXPECT_FALSE(sound->IsMusicPlaying());
    sound->StopMusic();  // nothing plays: nothing to duck
    // Ducking would have left 0.1 here.
    EXPECT_FLOAT_EQ(sound->musicPlayer->volume(), 0.5f);
    sound->ContinueMusic();
    EXPECT_TRUE(sound->IsMusicPlaying());
    // The paused music is resumed, not started over.
    EXPECT_EQ(Of(Kind::Resume, "menutheme").size(), 1u);

    // The return value is the volume before the change: 0.5 here, then the 0.1 just set.
    EXPECT_FLOAT_EQ(sound->ChangeVolumn(0.1f), 0.5f);
    EXPECT_FLOAT_EQ(sound->ChangeVolumn(0.5f), 0.1f);
}

TEST_F(SoundTest, MusicOffAtStartLoadsTheMusicPausedAndTurningItOnPlaysTheLastAskedFor) {
    // Stored before the manager is built, so that it starts with music off.
    PrefInfo::SetInt(prefkey::MusicOn, 0);
    MakeManager();
    sound->PlayMusic(SFX::menutheme, 1);
    // The clip is loaded although nothing is heard, so there is something to continue once music
    // is turned on.
    EXPECT_EQ(MusicClip(), "menutheme");
    EXPECT_TRUE(sound->musicPlayer->isPaused());
    EXPECT_FALSE(sound->IsMusicPlaying());

    // A level starts while music is off: the paused channel takes the level music, no fade.
    sound->ChangeMusic(SFX::theme, 0.6f, false, false);
    Seconds(1);
    EXPECT_FALSE(sound->isChanging);
    EXPECT_EQ(MusicClip(), "theme");
    EXPECT_TRUE(sound->musicPlayer->isPaused());

    // The player turns music on (the settings store 1 and continue the music).
    PrefInfo::SetInt(prefkey::MusicOn, 1);
    sound->ContinueMusic();
    EXPECT_TRUE(sound->IsMusicPlaying());
    EXPECT_EQ(MusicClip(), "theme");
    // The volume asked for with the level music is kept. The 0.5 that ContinueMusic gives ducked
    // music does not apply here.
    EXPECT_FLOAT_EQ(sound->musicPlayer->volume(), 0.6f);
}

TEST_F(SoundTest, FadesRunOneAtATimeAndEndEvenWhenAskedPastFullVolume) {
    MakeManager();
    sound->PlayMusic(SFX::menutheme, 1);
    sound->ChangeMusic(SFX::theme, 1.15f, false, false);
    sound->ChangeMusic(SFX::firework, 0.8f, false, false);
    Seconds(0.3);
    EXPECT_EQ(MusicClip(), "menutheme");  // the first fade is still falling
    Seconds(3);
    EXPECT_FALSE(sound->isChanging);
    EXPECT_EQ(MusicClip(), "firework");
    EXPECT_FLOAT_EQ(sound->musicPlayer->volume(), 0.8f);
    EXPECT_EQ(Of(Kind::Start, "theme").size(), 1u);  // the first fade finished before the second began
    // The second fade waited for the first: its fall began once the theme had risen (0.5 s),
    // so the firework starts a whole fall and rise after the theme.
    ASSERT_EQ(Of(Kind::Start, "firework").size(), 1u);
    EXPECT_GE(Of(Kind::Start, "firework")[0].time - Of(Kind::Start, "theme")[0].time, 0.9f);
}

TEST_F(SoundTest, SwitchingWithoutFadeStartsOverOrKeepsThePlace) {
    MakeManager();
    sound->PlayMusic(SFX::menutheme, 1);
    Seconds(2);
    sound->ChangeMusic(SFX::theme, 0.5f, true, true);
    ASSERT_EQ(Of(Kind::Start, "theme").size(), 1u);
    // The new clip starts where the old one was, about 2 s in. The margin of 0.05 s is three
    // frames.
    EXPECT_NEAR(Of(Kind::Start, "theme")[0].offset, 2.0, 0.05);
    sound->ChangeMusic(SFX::menutheme, 0.5f, true, false);
    // The last start is taken, because this clip was also started at the beginning of the test.
    EXPECT_DOUBLE_EQ(Of(Kind::Start, "menutheme").back().offset, 0.0);
    EXPECT_FALSE(sound->isChanging);
}

TEST_F(SoundTest, StopSfxCutsEveryEffect) {
    MakeManager();
    sound->PlaySFX(SFX::firework, 1);
    sound->PlaySFX(SFX::clickSFX, 1);
    sound->PlayMusic(SFX::menutheme, 1);
    // No frame has run since the effects began, so even the click of 0.1 s is still playing and
    // has to be cut.
    sound->StopSFX();
    EXPECT_EQ(Of(Kind::Stop, "firework").size(), 1u);
    EXPECT_EQ(Of(Kind::Stop, "click").size(), 1u);
    EXPECT_TRUE(sound->IsMusicPlaying());
}

TEST_F(SoundTest, SoundSetLookups) {
    MakeManager();
    set->clips.push_back({Clip("click2", 0.1), SFX::clickSFX});
    EXPECT_EQ(set->GetClip(SFX::clickSFX)->name(), "click2");  // the later entry wins
    EXPECT_EQ(set->GetClip(SFX::eat), nullptr);
    EXPECT_EQ(set->GetWinClip(), nullptr);  // an empty pool

    set->winClips = {Clip("w1"), Clip("w2"), Clip("w3")};
    std::map<std::string, int> picked;
    // An even choice gives each of the three clips about 100 of the 300 picks, so the limit of 60
    // leaves wide room. The fixture seeds the random numbers, which keeps the result the same from
    // run to run.
    for (int i = 0; i < 300; ++i) ++picked[set->GetWinClip()->name()];
    EXPECT_EQ(picked.size(), 3u);
    for (auto& [name, n] : picked) EXPECT_GT(n, 60) << name;
}

TEST_F(SoundTest, SecondManagerStaysSilent) {
    MakeManager();
    game::SoundManager* first = sound;
    // The second call points the fixture's "sound" at the new manager, while the first stays alive
    // in the same world.
    MakeManager();
    EXPECT_EQ(game::SoundManager::Instance.Get(), first);
    // The later manager never gets its effect source, so it has nothing to play through.
    EXPECT_FALSE(sound->sfxPlayer);
}

}  // namespace
}  // namespace test

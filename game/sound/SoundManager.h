#pragma once
// The player of the game's effects and music. Its object's first child holds the effect channel
// and its second child the music channel (each an AudioSource); the sound set names the clips.
//
// Effects obey the "SoundOn" setting (1 = on): otherwise every request is dropped. They play over
// each other on the effect channel, now or after a delay of game time (a delayed effect is a
// little louder, clamped to full volume). Music obeys "MusicOn": while it is off the music channel
// is switched to what is asked for but stays paused, so turning music on plays the right track.
// Switching tracks cross-fades in game time, one fade at a time; asking for the track that plays
// only sets its volume. StopMusic ducks the music to 0.1 rather than silencing it.

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/GameTypes.h"
#include "game/sound/SoundSet.h"

namespace game {

class SoundManager : public eng::Component {
    ENG_CLASS(SoundManager)

public:
    static inline eng::Ref<SoundManager> Instance;

    eng::Ref<SoundSet> soundSet;
    eng::Ref<eng::AudioSource> sfxPlayer;    ///< the source on child 0
    eng::Ref<eng::AudioSource> musicPlayer;  ///< the source on child 1
    bool isChanging = false;                 ///< a cross-fade runs

    /// The volume a delayed effect gains over the one asked for.
    static constexpr float DELAYED_GAIN = 0.15f;
    /// StopMusic's volume; ContinueMusic's volume for music that plays.
    static constexpr float DUCKED_VOLUME = 0.1f, CONTINUE_VOLUME = 0.5f;

    /// Plays an effect of the set now (time 0) or after time seconds of game time.
    void PlaySFX(SFX name, float vol = 1, float time = 0);
    void PlaySFX(const ClipPtr& clip, float vol = 1, float time = 0);
    void PlaySFX(const Clip& clip, float vol = 1, float time = 0) { PlaySFX(clip.shared(), vol, time); }
    /// A sound named as data names it ("drop"); an unknown name plays nothing and is logged.
    void PlaySFX(const std::string& soundName, float vol = 1, float time = 0);

    /// Starts music, or switches to it (cross-fading) when music plays.
    void PlayMusic(SFX name, float vol);
    /// Starts music unless music plays already; paused at once while music is off.
    void PlayMusic(const ClipPtr& clip, float vol);
    void ChangeMusic(SFX name, float vol, bool noFade, bool useTime);

    void StopSFX();
    void StopMusic();
    void PauseMusic();
    void ContinueMusic();
    bool IsMusicPlaying() const;
    /// Sets the music's volume; returns the volume it had.
    float ChangeVolumn(float vol);

    /// The set's clips, or nullptr without a set.
    ClipPtr GetClip(SFX name) const { return soundSet ? soundSet->GetClip(name) : nullptr; }
    ClipPtr GetWinClip() const { return soundSet ? soundSet->GetWinClip() : nullptr; }
    ClipPtr GetLoseClip() const { return soundSet ? soundSet->GetLoseClip() : nullptr; }
    ClipPtr GetCoinClip() const { return soundSet ? soundSet->GetCoinClip() : nullptr; }
    ClipPtr KidSayZeClip() const { return soundSet ? soundSet->kidSayZeClip.shared() : nullptr; }
    ClipPtr AppearClip() const { return soundSet ? soundSet->appearClip.shared() : nullptr; }
    ClipPtr FlyClip() const { return soundSet ? soundSet->flyClip.shared() : nullptr; }

    /// A level's own voice for its next win (AudioEndClip); used once, then the usual one.
    ClipPtr endClip;

    void Awake() override;
    static void Bind(eng::ClassBuilder<SoundManager>& b);

private:
    static bool SoundOn();
    static bool MusicOn();
    bool MusicReady() const { return static_cast<bool>(musicPlayer); }
    /// Puts clip on the music channel at vol and starts it from the beginning (or from `at`).
    void SwitchMusic(const ClipPtr& clip, float vol, float at = 0);
    eng::Routine DelayedSFX(ClipPtr clip, float vol, float time);
    eng::Routine FadeChangeMusic(ClipPtr clip, float vol);
};

/// Plays a named effect through the sound manager, when there is one.
inline void PlaySfx(SFX sfx, float volume, float delay = 0) {
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(sfx, volume, delay);
}
inline void PlayMusic(SFX music, float volume) {
    if (auto* sound = SoundManager::Instance.Get()) sound->PlayMusic(music, volume);
}
inline void StopMusic() {
    if (auto* sound = SoundManager::Instance.Get()) sound->StopMusic();
}

}  // namespace game

#pragma once
// The one music channel of the game, outside any scene so music goes on across scene loads.
// Music loops unless asked otherwise. Asking for another track while one plays cross-fades: the
// old track falls from its volume to silence and the new one rises from silence to its volume,
// both over the fade time (real time, so a frozen game still fades). Asking for the track that
// already plays only sets its volume. A paused channel is not playing; Resume goes on from the
// same place, fades included.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace eng {

class MusicChannel {
public:
    /// Plays clip at volume (0..1); fadeSeconds > 0 cross-fades from what plays now.
    static void Play(const std::shared_ptr<AudioClip>& clip, float volume = 1, float fadeSeconds = 0, bool loop = true);
    /// Stops the music, fading out over fadeSeconds when > 0.
    static void Stop(float fadeSeconds = 0);
    static void Pause();
    static void Resume();
    /// A track plays and the channel is not paused.
    static bool isPlaying();
    static bool isPaused();
    /// A cross-fade or fade-out is under way.
    static bool isFading();
    /// The track's volume (where a fade-in is heading). Set at once, ending a fade-in.
    static float volume();
    static void SetVolume(float volume);
    /// The volume heard now (lower than volume() during a fade-in).
    static float currentVolume();
    /// The track playing or paused (nullptr when none).
    static std::shared_ptr<AudioClip> clip();
    /// Seconds into the track.
    static float time();
    static void SetTime(float seconds);

    /// Ramps the fades by seconds (Audio::Advance calls it).
    static void Advance(double seconds);
    /// Drops the channel's voices without telling the device (the device is being replaced).
    static void Forget();
};

}  // namespace eng

/*
 * Holds one process-wide State with two tracks: the one being played and the one fading out. Play
 * and Stop move the current track into `leaving` when there is something to fade, and Advance,
 * called with the elapsed time, ramps both levels and passes them on to Audio. Voices can end by
 * themselves, so the code asks Audio::Exists before relying on a stored id. At most one track
 * fades out at a time; whatever was still in `leaving` is cut.
 */
#include "engine/audio/MusicChannel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"

namespace eng {

namespace {
struct Track {
    VoiceId voice = 0;
    std::shared_ptr<AudioClip> clip;
    float level = 0;   // heard now
    float target = 0;  // where the level is heading
    float rate = 0;    // volume per second towards the target; 0 jumps
};
struct State {
    Track current, leaving;  // leaving: the track fading out
    bool paused = false;
};
State& state() {
    static State s;
    return s;
}
// std::clamp would let NaN through, and a NaN target never equals the level, so a ramp would never
// arrive.
float ClampVolume(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
void Drop(Track& t) {
    Audio::Stop(t.voice);
    t = Track{};
}
// Moves a track's level towards its target; true when it has arrived.
bool Ramp(Track& t, double seconds) {
    if (t.level == t.target) return true;
    // Levels lie in 0..1, so a step of 1 covers the whole range and a rate of 0 arrives in one
    // call.
    float step = t.rate > 0 ? static_cast<float>(t.rate * seconds) : 1.0f;
    // The min and max stop the level exactly on the target, which is why the == tests are
    // reliable. From 0.5 towards 0 at rate 0.25, half a second gives 0.375.
    t.level = t.level < t.target ? std::min(t.target, t.level + step) : std::max(t.target, t.level - step);
    Audio::SetVolume(t.voice, t.level);
    return t.level == t.target;
}
}  // namespace

void MusicChannel::Play(const std::shared_ptr<AudioClip>& clip, float volume, float fadeSeconds, bool loop) {
    State& s = state();
    if (!clip) return;
    AudioSystem::Of(World::Current());
    volume = ClampVolume(volume);
    // The same clip is not restarted: a running fade-in ends at the new volume, fadeSeconds is
    // ignored and the loop flag is updated. A track still fading out carries on.
    if (s.current.clip == clip && Audio::Exists(s.current.voice)) {
        s.current.level = s.current.target = volume;
        s.current.rate = 0;
        Audio::SetVolume(s.current.voice, volume);
        Audio::SetLoop(s.current.voice, loop);
        return;
    }
    bool fade = fadeSeconds > 0 && !std::isnan(fadeSeconds);
    // Must come before `leaving` is overwritten below, or the older voice would lose its id and
    // play on unstopped.
    Drop(s.leaving);
    if (Audio::Exists(s.current.voice) && fade) {
        s.leaving = s.current;
        s.leaving.target = 0;
        // Based on the level heard now, not the target: a track caught at 0.4 in its fade-in falls
        // at 0.2 per second over 2 seconds.
        s.leaving.rate = s.leaving.level / fadeSeconds;
    } else {
        Drop(s.current);
    }
    float start = fade ? 0.0f : volume;
    s.current = Track{Audio::Play(clip, {start, 1, loop, 0}), clip, start, volume, fade ? volume / fadeSeconds : 0};
    // A paused channel stays paused across Play, so the new voice is held too, until Resume.
    if (s.paused) {
        Audio::Pause(s.current.voice);
        Audio::Pause(s.leaving.voice);
    }
}

void MusicChannel::Stop(float fadeSeconds) {
    State& s = state();
    Drop(s.leaving);
    // A paused track is cut without a fade. Clearing the flag at the end lets the next Play be
    // heard at once.
    if (fadeSeconds > 0 && !std::isnan(fadeSeconds) && Audio::Exists(s.current.voice) && !s.paused) {
        s.leaving = s.current;
        s.leaving.target = 0;
        s.leaving.rate = s.leaving.level / fadeSeconds;
        s.current = Track{};
    } else {
        Drop(s.current);
    }
    s.paused = false;
}

void MusicChannel::Pause() {
    State& s = state();
    // With no live voice the flag stays clear; otherwise the next Play would start paused.
    if (!Audio::Exists(s.current.voice) && !Audio::Exists(s.leaving.voice)) return;
    s.paused = true;
    Audio::Pause(s.current.voice);
    Audio::Pause(s.leaving.voice);
}

void MusicChannel::Resume() {
    State& s = state();
    if (!s.paused) return;
    s.paused = false;
    Audio::Resume(s.current.voice);
    Audio::Resume(s.leaving.voice);
}

bool MusicChannel::isPlaying() {
    return !state().paused && Audio::Exists(state().current.voice);
}
bool MusicChannel::isPaused() {
    return state().paused;
}
bool MusicChannel::isFading() {
    const State& s = state();
    return Audio::Exists(s.leaving.voice) || (Audio::Exists(s.current.voice) && s.current.level != s.current.target);
}

float MusicChannel::volume() {
    return state().current.target;
}

void MusicChannel::SetVolume(float volume) {
    Track& t = state().current;
    t.level = t.target = ClampVolume(volume);
    t.rate = 0;
    Audio::SetVolume(t.voice, t.level);
}

float MusicChannel::currentVolume() {
    return Audio::Exists(state().current.voice) ? state().current.level : 0.0f;
}

std::shared_ptr<AudioClip> MusicChannel::clip() {
    return Audio::Exists(state().current.voice) ? state().current.clip : nullptr;
}

float MusicChannel::time() {
    return static_cast<float>(Audio::Position(state().current.voice));
}

void MusicChannel::SetTime(float seconds) {
    Audio::Seek(state().current.voice, seconds);
}

void MusicChannel::Advance(double seconds) {
    State& s = state();
    if (s.paused) return;
    // An ended track is cleared here, which also releases its clip and makes volume() return 0.
    if (!Audio::Exists(s.current.voice)) s.current = Track{};
    if (Audio::Exists(s.leaving.voice)) {
        if (Ramp(s.leaving, seconds)) Drop(s.leaving);
    } else {
        s.leaving = Track{};
    }
    if (s.current.voice) Ramp(s.current, seconds);
}

void MusicChannel::Forget() {
    state() = State{};
}

}  // namespace eng

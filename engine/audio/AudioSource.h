#pragma once
// A component that plays sounds from its object: one main clip (Play, Stop, Pause, UnPause, loop,
// play when enabled) and any number of overlapping one-shots (PlayOneShot). The source's volume
// (0..1) and mute apply to all of them; one-shots also take their own volume scale, and what is
// heard is clamped to 0..1. A paused source is not playing; UnPause goes on from the same place.
// Disabling the object stops the source.

#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"

namespace eng {

template <class T>
class ClassBuilder;

class AudioSource : public Component {
    ENG_CLASS(AudioSource)

public:
    AssetRef<AudioClip> clip;  ///< the main clip ("click": content/sounds/click.json, .wav or .ogg)
    bool playOnAwake = true;   ///< play the main clip whenever the source is enabled

    float volume() const { return volume_; }
    /// Clamped to 0..1; playing sounds follow at once.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    /// Playback speed, clamped to 0.05..3.
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    /// Muted sources go on playing, unheard.
    void SetMute(bool mute);
    /// A new main clip; the main clip playing stops.
    void SetClip(std::shared_ptr<AudioClip> clip, std::string name = "");

    /// Plays the main clip from the start (or from a time set while stopped).
    void Play();
    /// Plays a clip once over whatever plays, at volume × volumeScale (clamped to 0..1).
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    /// Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    /// Something plays and the source is not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    /// Seconds into the main clip.
    float time() const;
    /// Moves the main clip there; while stopped, the next Play starts there.
    void SetTime(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Bind(ClassBuilder<AudioSource>& b);

private:
    float Heard(float scale) const;
    void Prune();

    float volume_ = 1, pitch_ = 1;
    bool loop_ = false, mute_ = false, paused_ = false;
    float startAt_ = 0;
    VoiceId main_ = 0;
    std::vector<std::pair<VoiceId, float>> oneShots_;  // voice and its volume scale
};

}  // namespace eng

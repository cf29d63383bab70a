/*
 * Keeps one component's voices in step with its settings. The source stores only voice ids, one
 * for the main clip and a list for one-shots, while the Audio service owns the voices and may end
 * them at any time; Prune therefore drops dead ids before Play, PlayOneShot, Pause and UnPause
 * act. Setters store a corrected value and pass it on to the live voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/ClassBuilder.h"

namespace eng {

// The scale is clamped before it is multiplied, so a scale of 2 on a volume of 0.5 still gives
// 0.5.
float AudioSource::Heard(float scale) const {
    if (mute_) return 0;
    return std::clamp(volume_ * std::clamp(scale, 0.0f, 1.0f), 0.0f, 1.0f);
}

void AudioSource::Prune() {
    std::erase_if(oneShots_, [](auto& s) { return !Audio::Exists(s.first); });
    if (main_ && !Audio::Exists(main_)) main_ = 0;
    // A pause ends with the last voice it held; otherwise the next one-shot would start paused.
    if (!main_ && oneShots_.empty()) paused_ = false;
}

void AudioSource::SetVolume(float volume) {
    // clamp lets NaN through, so it is caught first.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    Audio::SetVolume(main_, Heard(1));
    for (auto& [voice, scale] : oneShots_) Audio::SetVolume(voice, Heard(scale));
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.05f, 3.0f);
    Audio::SetPitch(main_, pitch_);
    for (auto& s : oneShots_) Audio::SetPitch(s.first, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Audio::SetLoop(main_, loop);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Sends the loudness out again through Heard; volume_ itself is unchanged, so unmuting brings
    // back the old level.
    SetVolume(volume_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> newClip, std::string name) {
    Audio::Stop(main_);
    main_ = 0;
    if (name.empty() && newClip) name = newClip->name();
    clip = AssetRef<AudioClip>(std::move(name), std::move(newClip));
}

void AudioSource::Play() {
    Prune();
    Audio::Stop(main_);
    main_ = 0;
    if (!clip || !isActiveAndEnabled()) return;
    // Play while paused starts afresh; the one-shots that were paused go on with it.
    if (paused_)
        for (auto& s : oneShots_) Audio::Resume(s.first);
    paused_ = false;
    main_ = Audio::Play(clip.shared(), {Heard(1), pitch_, loop_, startAt_});
    // A start time set while stopped serves one Play; the next begins at 0.
    startAt_ = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    Prune();
    if (!oneShot || !isActiveAndEnabled()) return;
    float scale = std::isnan(volumeScale) ? 0.0f : volumeScale;
    VoiceId v = Audio::Play(oneShot, {Heard(scale), pitch_, false, 0});
    if (paused_) Audio::Pause(v);
    // Keeps the scale rather than the resulting loudness, so a later SetVolume can work it out
    // again.
    oneShots_.emplace_back(v, scale);
}

void AudioSource::Stop() {
    Audio::Stop(main_);
    main_ = 0;
    for (auto& s : oneShots_) Audio::Stop(s.first);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    Prune();
    // With nothing to hold, no pause is recorded.
    if (!main_ && oneShots_.empty()) return;
    paused_ = true;
    Audio::Pause(main_);
    for (auto& s : oneShots_) Audio::Pause(s.first);
}

void AudioSource::UnPause() {
    Prune();
    if (!paused_) return;
    paused_ = false;
    Audio::Resume(main_);
    for (auto& s : oneShots_) Audio::Resume(s.first);
}

bool AudioSource::isPlaying() const {
    // Paused voices still exist, so this has to come before the checks below.
    if (paused_) return false;
    if (Audio::Exists(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](auto& s) { return Audio::Exists(s.first); });
}

float AudioSource::time() const {
    return Audio::Exists(main_) ? static_cast<float>(Audio::Position(main_)) : startAt_;
}

void AudioSource::SetTime(float seconds) {
    if (std::isnan(seconds)) seconds = 0;
    if (Audio::Exists(main_))
        Audio::Seek(main_, seconds);
    else
        startAt_ = std::clamp(seconds, 0.0f, clip ? static_cast<float>(clip->length()) : 0.0f);
}

void AudioSource::Awake() {
    // Makes sure the world has the system that moves voices on at each frame's end.
    AudioSystem::Of(world());
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Bind(ClassBuilder<AudioSource>& b) {
    b.Property(
         "clip", [](const AudioSource& s) { return s.clip; },
         [](AudioSource& s, AssetRef<AudioClip> c) { s.SetClip(c.shared(), c.name()); })
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume, Range(0, 1))
        .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch, Range(0.05, 3))
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("SetVolume", &AudioSource::SetVolume)
        .Method("PlayOneShot", [](AudioSource& s) { s.PlayOneShot(s.clip.shared(), 1); });
}

}  // namespace eng

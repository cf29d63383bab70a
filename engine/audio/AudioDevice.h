#pragma once
// What plays the sound: the engine keeps the voices (what plays, where, how loud, paused or not)
// and tells a device only what changed. Three devices take the same calls: the SDL_mixer device,
// a silent one for machines without sound, and a recording one that tests read.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
using VoiceId = uint32_t;

/// How a voice starts.
struct VoiceStart {
    float volume = 1;  ///< 0..1, already clamped
    float pitch = 1;   ///< playback speed
    bool loop = false;
    double offset = 0;  ///< seconds into the clip
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// One line for the log: which device, which driver, which format.
    virtual std::string Describe() const = 0;
    virtual void Start(VoiceId voice, const std::shared_ptr<AudioClip>& clip, const VoiceStart& start) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    /// Stops a voice; also called for a voice that came to its end.
    virtual void Stop(VoiceId voice) = 0;
};

/// Plays nothing. Used when no audio device can be opened, so the game runs the same, silent.
class SilentAudioDevice : public AudioDevice {
public:
    std::string Describe() const override { return "silent (no audio device)"; }
    void Start(VoiceId, const std::shared_ptr<AudioClip>&, const VoiceStart&) override {}
    void SetVolume(VoiceId, float) override {}
    void Pause(VoiceId) override {}
    void Resume(VoiceId) override {}
    void Stop(VoiceId) override {}
};

/// Lists every call with the engine's unscaled time, for tests: what played, when and how loud.
class RecordingAudioDevice : public AudioDevice {
public:
    enum class Kind { Start, Volume, Pause, Resume, Stop };
    struct Entry {
        Kind kind;
        VoiceId voice;
        float time;         ///< Time::unscaledTime() at the call
        std::string clip;   ///< the voice's clip name
        float volume = 0;   ///< Start and Volume
        float pitch = 1;    ///< Start
        bool loop = false;  ///< Start
        double offset = 0;  ///< Start
    };

    std::string Describe() const override { return "recording"; }
    void Start(VoiceId voice, const std::shared_ptr<AudioClip>& clip, const VoiceStart& start) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;

    const std::vector<Entry>& entries() const { return entries_; }
    /// Only the entries of one kind (and of one clip when given).
    std::vector<Entry> Of(Kind kind, const std::string& clip = "") const;
    void Clear() { entries_.clear(); }

private:
    void Add(Kind kind, VoiceId voice, float volume = 0);
    std::vector<Entry> entries_;
    std::vector<std::pair<VoiceId, std::string>> names_;  // the clip of each started voice
};

}  // namespace eng

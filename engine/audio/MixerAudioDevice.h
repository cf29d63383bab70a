#pragma once
// The audio device on SDL_mixer: one mixer channel per voice. The mixer is opened in the clips'
// own format (16-bit mono at 44.1 kHz: every sound the game makes is mono), so a clip plays from its
// own samples; a clip in another format (or a device that insisted on another) is converted to
// the device's format once and kept. A voice that starts part-way, loops from part-way or plays at
// another pitch gets a buffer of its own made for that start (SDL_mixer has no seek or pitch
// for samples). Closing logs how many voices played and how many could not.

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace eng {

class MixerAudioDevice : public AudioDevice {
public:
    /// Opens the audio subsystem and the mixer; nullptr with the reason when there is no device.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;

    std::string Describe() const override;
    void Start(VoiceId voice, const std::shared_ptr<AudioClip>& clip, const VoiceStart& start) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;

    int played() const { return played_; }
    int failed() const { return failed_; }

private:
    MixerAudioDevice() = default;
    struct Converted {
        std::shared_ptr<AudioClip> clip;  // keeps the key, and the samples played as they are, alive
        std::vector<uint8_t> data;        // the clip in the device's format, unless played as it is
        bool asIs = false;
        const uint8_t* bytes() const {
            return asIs ? reinterpret_cast<const uint8_t*>(clip->samples().data()) : data.data();
        }
        size_t size() const { return asIs ? clip->samples().size() * sizeof(int16_t) : data.size(); }
    };
    struct Channel {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;  // points into `own` or into a Converted
        std::vector<uint8_t> own;
    };
    const Converted* ConvertedOf(const std::shared_ptr<AudioClip>& clip);
    bool ToDeviceFormat(const int16_t* samples, size_t frames, int channels, std::vector<uint8_t>& out);
    int FreeChannel();

    int frequency_ = 0, channels_ = 0;
    Uint16 format_ = 0;
    std::string driver_;
    std::map<const AudioClip*, Converted> converted_;
    std::map<VoiceId, Channel> voices_;
    std::vector<bool> busy_;
    int played_ = 0, failed_ = 0;
};

}  // namespace eng

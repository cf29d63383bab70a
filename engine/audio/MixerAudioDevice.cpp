/*
 * Plays clips through SDL_mixer, giving each voice a channel of its own. Open starts SDL's audio
 * subsystem, then the mixer, and records the format the device really runs in. Start picks a free
 * channel, finds or builds samples in that format and wraps them in a chunk that does not own
 * them, so the buffer in converted_ or in the voice's Channel must outlast the chunk. voices_ and
 * busy_ change together: Start fills both once the mixer has accepted the sound, and Stop clears
 * both.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr int FIRST_CHANNELS = 16, MAX_CHANNELS = 256;
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start the audio system: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::RATE, AUDIO_S16SYS, 1, 1024) != 0) {
        error = std::string("cannot open the mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioDevice> d(new MixerAudioDevice());
    // The device may have settled on another rate, format or channel count than the one asked for;
    // the conversions below work from these values.
    Mix_QuerySpec(&d->frequency_, &d->format_, &d->channels_);
    const char* driver = SDL_GetCurrentAudioDriver();
    d->driver_ = driver ? driver : "?";
    d->busy_.assign(static_cast<size_t>(Mix_AllocateChannels(FIRST_CHANNELS)), false);
    return d;
}

MixerAudioDevice::~MixerAudioDevice() {
    // Halting comes before freeing, or the mixer could still be reading a chunk while it goes
    // away.
    Mix_HaltChannel(-1);
    for (auto& [id, c] : voices_) Mix_FreeChunk(c.chunk);
    voices_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Log("audio: closed; " + std::to_string(played_) + " voices played through SDL_mixer, " + std::to_string(failed_) +
        " could not play");
}

std::string MixerAudioDevice::Describe() const {
    return "SDL_mixer on driver " + driver_ + ", " + std::to_string(frequency_) + " Hz, " + std::to_string(channels_) +
           " channels";
}

bool MixerAudioDevice::ToDeviceFormat(const int16_t* samples, size_t frames, int channels, std::vector<uint8_t>& out) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), AudioClip::RATE, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0)
        return false;
    size_t bytes = frames * static_cast<size_t>(channels) * sizeof(int16_t);
    // SDL converts in place, so the buffer must hold the largest stage and not just the input: 200
    // bytes of 16-bit mono need 400 to become stereo.
    out.assign(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)), 0);
    if (bytes) std::memcpy(out.data(), samples, bytes);
    if (!cvt.needed) {
        out.resize(bytes);
        return true;
    }
    cvt.buf = out.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) return false;
    out.resize(static_cast<size_t>(cvt.len_cvt));
    return true;
}

// The map is keyed by address, which cannot be reused by another clip while the entry holds this
// one. Map nodes do not move, so the returned pointer stays valid as more clips are added.
const MixerAudioDevice::Converted* MixerAudioDevice::ConvertedOf(const std::shared_ptr<AudioClip>& clip) {
    if (auto it = converted_.find(clip.get()); it != converted_.end()) return &it->second;
    Converted c{clip, {}};
    c.asIs = format_ == AUDIO_S16SYS && channels_ == clip->channels() && frequency_ == AudioClip::RATE;
    if (!c.asIs && !ToDeviceFormat(clip->samples().data(), clip->frames(), clip->channels(), c.data)) return nullptr;
    return &converted_.emplace(clip.get(), std::move(c)).first->second;
}

// Takes the lowest free channel, or doubles the pool (16, 32, up to 256) and returns the first new
// one; -1 means none could be had. A sound that has played to its end still counts as busy until
// Stop is called for its voice.
int MixerAudioDevice::FreeChannel() {
    for (size_t i = 0; i < busy_.size(); ++i)
        if (!busy_[i]) return static_cast<int>(i);
    if (busy_.size() >= MAX_CHANNELS) return -1;
    int now = Mix_AllocateChannels(static_cast<int>(busy_.size() * 2));
    int first = static_cast<int>(busy_.size());
    busy_.resize(static_cast<size_t>(now), false);
    return now > first ? first : -1;
}

void MixerAudioDevice::Start(VoiceId voice, const std::shared_ptr<AudioClip>& clip, const VoiceStart& start) {
    // Releases what this id played before; the emplace at the end would not replace an existing
    // entry.
    Stop(voice);
    Channel c;
    c.channel = FreeChannel();
    if (c.channel < 0 || !clip) {
        ++failed_;
        LogErrorOnce("audio: every mixer channel is busy; some sounds do not play");
        return;
    }
    size_t frames = clip->frames();
    size_t from = std::min(frames, static_cast<size_t>(start.offset * AudioClip::RATE));
    bool plain = start.pitch == 1.0f && from == 0;
    if (plain) {
        const Converted* converted = ConvertedOf(clip);
        if (converted)
            c.chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(converted->bytes()), static_cast<Uint32>(converted->size()));
    } else {
        // This start's own samples: the clip from the offset on (then its start, when looping,
        // so the loop comes round exactly), resampled for the pitch.
        int ch = clip->channels();
        const std::vector<int16_t>& src = clip->samples();
        // Starting a looping clip of 1000 frames at frame 300 gives frames 300 to 999, then 0 to
        // 299.
        std::vector<int16_t> ordered(src.begin() + static_cast<long>(from * ch), src.end());
        if (start.loop) ordered.insert(ordered.end(), src.begin(), src.begin() + static_cast<long>(from * ch));
        size_t inFrames = ordered.size() / static_cast<size_t>(ch);
        // At pitch 2, 1000 frames become 500 and output frame 3 reads source frame 6; positions
        // between two frames are blended linearly.
        size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(inFrames) / start.pitch));
        std::vector<int16_t> pitched(outFrames * static_cast<size_t>(ch));
        for (size_t i = 0; i < outFrames; ++i) {
            double at = static_cast<double>(i) * start.pitch;
            size_t a = static_cast<size_t>(at);
            size_t b = std::min(a + 1, inFrames - 1);
            double t = at - static_cast<double>(a);
            for (int k = 0; k < ch; ++k)
                pitched[i * static_cast<size_t>(ch) + static_cast<size_t>(k)] = static_cast<int16_t>(
                    std::lround(ordered[a * static_cast<size_t>(ch) + static_cast<size_t>(k)] * (1 - t) +
                                ordered[b * static_cast<size_t>(ch) + static_cast<size_t>(k)] * t));
        }
        if (ToDeviceFormat(pitched.data(), outFrames, ch, c.own))
            c.chunk = Mix_QuickLoad_RAW(c.own.data(), static_cast<Uint32>(c.own.size()));
    }
    if (!c.chunk) {
        ++failed_;
        LogErrorOnce(std::string("audio: cannot prepare a sound for the mixer: ") + Mix_GetError());
        return;
    }
    // Set before playing, so the first samples are already heard at the right level.
    Mix_Volume(c.channel, static_cast<int>(std::lround(start.volume * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(c.channel, c.chunk, start.loop ? -1 : 0) < 0) {
        ++failed_;
        LogErrorOnce(std::string("audio: the mixer would not play a sound: ") + Mix_GetError());
        Mix_FreeChunk(c.chunk);
        return;
    }
    ++played_;
    busy_[static_cast<size_t>(c.channel)] = true;
    // Moving the Channel hands over the heap buffer of own without copying it, so the chunk's
    // pointer into it stays valid.
    voices_.emplace(voice, std::move(c));
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        Mix_Volume(it->second.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void MixerAudioDevice::Pause(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) Mix_Pause(it->second.channel);
}

void MixerAudioDevice::Resume(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) Mix_Resume(it->second.channel);
}

void MixerAudioDevice::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Mix_HaltChannel(it->second.channel);  // the mixer lets go of the chunk before this returns
    Mix_FreeChunk(it->second.chunk);
    busy_[static_cast<size_t>(it->second.channel)] = false;
    voices_.erase(it);
}

}  // namespace eng

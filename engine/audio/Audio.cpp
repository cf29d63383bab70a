/*
 * Keeps the list of playing voices and their positions in one process-wide state, and passes each
 * change on to the current AudioDevice. Play adds a voice and returns its id; the other calls look
 * the id up and do nothing, or give a default, once the voice has gone. Advance moves the
 * positions by elapsed time and removes voices that reach their end, so it has to be called
 * regularly. A voice's own pause and the app-wide pause are kept apart, and a voice sounds only
 * when neither is set.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/MusicChannel.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// Volume and pitch are stored already clamped, and position is in seconds within the clip.
struct Voice {
    VoiceId id;
    std::shared_ptr<AudioClip> clip;
    float volume, pitch;
    bool loop, paused = false;
    double position;
};

// The device pointer is never left null, since a silent device stands in; the functions here use
// it without a test.
struct State {
    std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    std::vector<Voice> voices;
    VoiceId next = 1;
    int64_t lastFrame = -1;
    bool allPaused = false;  // the app is in the background
};
State& state() {
    static State s;
    return s;
}
// The pointer leads into the vector, so it is good only until a voice is added or removed.
Voice* Find(VoiceId id) {
    for (Voice& v : state().voices)
        if (v.id == id) return &v;
    return nullptr;
}
void StopAll() {
    State& s = state();
    MusicChannel::Forget();
    for (Voice& v : s.voices) s.device->Stop(v.id);
    s.voices.clear();
}
}  // namespace

float Audio::ClampVolume(float v) {
    // NaN is tested first because std::clamp would let it through: its comparisons with NaN are
    // all false.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
float Audio::ClampPitch(float p) {
    // The lower limit stays above 0, so a playing voice always moves forward with time.
    return std::isnan(p) ? 1.0f : std::clamp(p, 0.05f, 3.0f);
}

void Audio::Open(std::unique_ptr<AudioDevice> device) {
    // Has to come before the swap, so the voices are stopped on the device that is playing them.
    StopAll();
    state().device = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    // Forgets the last frame number, so the first Advance after a change of device is not taken
    // for a repeat.
    state().lastFrame = -1;
    Log("audio: " + state().device->Describe());
}

void Audio::OpenDefault() {
    std::string error;
    auto mixer = MixerAudioDevice::Open(error);
    if (mixer) {
        Open(std::move(mixer));
        return;
    }
    // Said once per run: a machine without sound is normal (servers, tests), not a fault to repeat.
    static bool said = false;
    if (!said) Log("audio: no audio device (" + error + "); playing silent");
    said = true;
    StopAll();
    state().device = std::make_unique<SilentAudioDevice>();
}

void Audio::Close() {
    StopAll();
    // Close also clears the app-wide pause, whereas Open leaves it as it was.
    state().allPaused = false;
    state().device = std::make_unique<SilentAudioDevice>();
}

AudioDevice& Audio::device() {
    return *state().device;
}

RecordingAudioDevice* Audio::recording() {
    // Gives nullptr when the current device is of another kind.
    return dynamic_cast<RecordingAudioDevice*>(state().device.get());
}

VoiceId Audio::Play(const std::shared_ptr<AudioClip>& clip, const VoiceStart& start) {
    // 0 means that nothing was started; real ids begin at 1.
    if (!clip) return 0;
    State& s = state();
    VoiceStart settings = start;
    settings.volume = ClampVolume(start.volume);
    settings.pitch = ClampPitch(start.pitch);
    settings.offset = std::clamp(std::isnan(start.offset) ? 0.0 : start.offset, 0.0, clip->length());
    Voice v{s.next++, clip, settings.volume, settings.pitch, settings.loop, false, settings.offset};
    s.voices.push_back(v);
    s.device->Start(v.id, clip, settings);
    // Only the device is paused, and the voice's own flag stays false, so PauseAll(false) will
    // start it sounding.
    if (s.allPaused) s.device->Pause(v.id);
    return v.id;
}

void Audio::SetVolume(VoiceId id, float volume) {
    Voice* v = Find(id);
    if (!v) return;
    volume = ClampVolume(volume);
    if (volume == v->volume) return;
    v->volume = volume;
    state().device->SetVolume(id, volume);
}

namespace {
// Restarts a voice on the device where it is now, keeping its id (pitch, loop or place changed).
void Restart(Voice& v) {
    // Start begins playback from the stored position, so a voice that is paused, by itself or with
    // the whole app, has to be paused again afterwards.
    AudioDevice& d = *state().device;
    d.Stop(v.id);
    d.Start(v.id, v.clip, {v.volume, v.pitch, v.loop, v.position});
    if (v.paused || state().allPaused) d.Pause(v.id);
}
}  // namespace

void Audio::SetPitch(VoiceId id, float pitch) {
    Voice* v = Find(id);
    // Compares the clamped value: asking for pitch 5 twice gives 3 both times, and the second call
    // causes no restart.
    if (!v || ClampPitch(pitch) == v->pitch) return;
    v->pitch = ClampPitch(pitch);
    Restart(*v);
}

void Audio::SetLoop(VoiceId id, bool loop) {
    Voice* v = Find(id);
    if (!v || v->loop == loop) return;
    v->loop = loop;
    Restart(*v);
}

void Audio::Pause(VoiceId id) {
    Voice* v = Find(id);
    if (!v || v->paused) return;
    v->paused = true;
    state().device->Pause(id);
}

void Audio::Resume(VoiceId id) {
    Voice* v = Find(id);
    if (!v || !v->paused) return;
    v->paused = false;
    // While the whole app is paused only the flag is cleared; PauseAll(false) resumes the voice on
    // the device later.
    if (!state().allPaused) state().device->Resume(id);
}

void Audio::Stop(VoiceId id) {
    State& s = state();
    auto it = std::find_if(s.voices.begin(), s.voices.end(), [&](const Voice& v) { return v.id == id; });
    if (it == s.voices.end()) return;
    s.voices.erase(it);
    s.device->Stop(id);
}

void Audio::Seek(VoiceId id, double seconds) {
    Voice* v = Find(id);
    if (!v) return;
    // Keeps the place between the start and the end of the clip, with NaN taken as the start.
    v->position = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, v->clip->length());
    Restart(*v);
}

bool Audio::Exists(VoiceId id) {
    return Find(id) != nullptr;
}
bool Audio::IsPaused(VoiceId id) {
    Voice* v = Find(id);
    return v && v->paused;
}
// Comes from the clock that Advance keeps, not from the device, so it changes only with Advance or
// Seek.
double Audio::Position(VoiceId id) {
    Voice* v = Find(id);
    return v ? v->position : 0.0;
}
float Audio::Volume(VoiceId id) {
    Voice* v = Find(id);
    return v ? v->volume : 0.0f;
}
size_t Audio::voiceCount() {
    return state().voices.size();
}

void Audio::PauseAll(bool paused) {
    State& s = state();
    if (s.allPaused == paused) return;
    s.allPaused = paused;
    for (Voice& v : s.voices) {
        // A voice with its own pause is already silent and has to remain so when the app comes
        // back.
        if (v.paused) continue;
        if (paused)
            s.device->Pause(v.id);
        else
            s.device->Resume(v.id);
    }
}

bool Audio::allPaused() {
    return state().allPaused;
}

bool Audio::Advance(double seconds, int64_t frame) {
    State& s = state();
    // A frame number of 0 or more advances once, and a repeat of it returns false. A negative
    // number turns this check off, so each such call advances.
    if (frame >= 0) {
        if (frame == s.lastFrame) return false;
        s.lastFrame = frame;
    }
    if (s.allPaused) return true;  // nothing moves on in the background
    // Ended voices are collected first because Stop erases from the list being walked.
    std::vector<VoiceId> ended;
    for (Voice& v : s.voices) {
        if (v.paused) continue;
        double length = v.clip->length();
        // Pitch sets how fast the clip is used up: 0.5 seconds at pitch 2 moves 1 second through
        // it.
        v.position += seconds * v.pitch;
        if (v.position < length) continue;
        if (v.loop && length > 0)
            v.position = std::fmod(v.position, length);
        else
            ended.push_back(v.id);
    }
    for (VoiceId id : ended) Stop(id);
    MusicChannel::Advance(seconds);
    return true;
}

}  // namespace eng

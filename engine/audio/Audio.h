#pragma once
// The sound service: one process-wide table of voices (a clip playing at a volume, a pitch and a
// place, maybe looping, maybe paused) and the device that makes them heard. The engine, not the
// device, keeps each voice's play position: it moves on with the frame's unscaled time, so what
// sources report (is playing, time) is the same with SDL_mixer, silent or recording, and a
// headless run repeats exactly. Main thread only.
//
//     Audio::OpenDefault();                          // SDL_mixer, or silent (logged once)
//     VoiceId v = Audio::Play(clip, {.volume = 0.5f});
//     Audio::Pause(v); Audio::Resume(v); Audio::Stop(v);
//
// AudioSource and MusicChannel are built on these calls; game code uses those.

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace eng {

class Audio {
public:
    /// Uses this device from now on (voices playing are stopped first).
    static void Open(std::unique_ptr<AudioDevice> device);
    /// Opens SDL_mixer on the default driver; when that fails the run goes on silent, logged once.
    static void OpenDefault();
    /// Stops every voice and closes the device (the silent device takes over).
    static void Close();
    static AudioDevice& device();
    /// The recording device when it is the one in use, else nullptr (tests).
    static RecordingAudioDevice* recording();

    /// Starts a voice; 0 when there is no clip. Volume is clamped to 0..1, pitch to 0.05..3.
    static VoiceId Play(const std::shared_ptr<AudioClip>& clip, const VoiceStart& start = {});
    static void SetVolume(VoiceId voice, float volume);
    /// A new speed; the voice goes on from where it is.
    static void SetPitch(VoiceId voice, float pitch);
    static void SetLoop(VoiceId voice, bool loop);
    static void Pause(VoiceId voice);
    static void Resume(VoiceId voice);
    static void Stop(VoiceId voice);
    /// Holds every voice where it is while the app is in the background, and lets them go on
    /// after; each voice keeps its own pause. Voices started meanwhile wait too.
    static void PauseAll(bool paused);
    static bool allPaused();
    /// Moves a voice to a place in seconds (clamped to the clip).
    static void Seek(VoiceId voice, double seconds);

    /// The voice exists: started, not stopped, not at its end (paused voices exist).
    static bool Exists(VoiceId voice);
    static bool IsPaused(VoiceId voice);
    /// Seconds into the clip (0 for a voice that does not exist).
    static double Position(VoiceId voice);
    static float Volume(VoiceId voice);
    static size_t voiceCount();

    /// Moves every playing voice on by seconds × its pitch; voices at their end stop, looping
    /// ones wrap; the music channel's fades move on too. Once per frame (AudioSystem does it);
    /// frame is the frame being ended, so a second world in the same frame does not move the
    /// voices twice. False when this frame was done already.
    static bool Advance(double seconds, int64_t frame = -1);

private:
    static float ClampVolume(float v);
    static float ClampPitch(float p);
};

}  // namespace eng

/*
 * Logs the calls a device receives, each stamped with the unscaled time, in the order they came.
 * Later calls carry only a voice id, so Start also remembers the clip name and Add looks it up for
 * them.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace eng {

void RecordingAudioDevice::Start(VoiceId voice, const std::shared_ptr<AudioClip>& clip, const VoiceStart& start) {
    names_.emplace_back(voice, clip ? clip->name() : "");
    Entry e{Kind::Start, voice, Time::unscaledTime(), names_.back().second, start.volume};
    e.pitch = start.pitch;
    e.loop = start.loop;
    e.offset = start.offset;
    entries_.push_back(e);
}

void RecordingAudioDevice::Add(Kind kind, VoiceId voice, float volume) {
    std::string clip;
    // Runs to the end of the list, so the latest Start wins if an id was started twice; an unknown
    // id gets an empty name.
    for (auto& [v, name] : names_)
        if (v == voice) clip = name;
    entries_.push_back({kind, voice, Time::unscaledTime(), clip, volume});
}

void RecordingAudioDevice::SetVolume(VoiceId voice, float volume) {
    Add(Kind::Volume, voice, volume);
}
void RecordingAudioDevice::Pause(VoiceId voice) {
    Add(Kind::Pause, voice);
}
void RecordingAudioDevice::Resume(VoiceId voice) {
    Add(Kind::Resume, voice);
}
void RecordingAudioDevice::Stop(VoiceId voice) {
    Add(Kind::Stop, voice);
}

std::vector<RecordingAudioDevice::Entry> RecordingAudioDevice::Of(Kind kind, const std::string& clip) const {
    std::vector<Entry> out;
    for (const Entry& e : entries_)
        if (e.kind == kind && (clip.empty() || e.clip == clip)) out.push_back(e);
    return out;
}

}  // namespace eng

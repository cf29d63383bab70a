/*
 * Hands a component's bound fields to MusicChannel and keeps no playback state of its own. The
 * fields are read at the moment of each call, so changing volume or fadeSeconds does nothing to
 * music already playing until Play or Stop runs again.
 */
#include "engine/audio/MusicPlayer.h"

#include "engine/audio/MusicChannel.h"
#include "engine/data/ClassBuilder.h"

namespace eng {

void MusicPlayer::Start() {
    if (playOnStart) Play();
}

void MusicPlayer::Play() {
    MusicChannel::Play(clip.shared(), volume, fadeSeconds, loop);
}

void MusicPlayer::Stop() {
    MusicChannel::Stop(fadeSeconds);
}

void MusicPlayer::Bind(ClassBuilder<MusicPlayer>& b) {
    b.Field("clip", &MusicPlayer::clip)
        .Field("volume", &MusicPlayer::volume, Range(0, 1))
        .Field("fadeSeconds", &MusicPlayer::fadeSeconds, Range(0, 60))
        .Field("loop", &MusicPlayer::loop)
        .Field("playOnStart", &MusicPlayer::playOnStart)
        .Method("Play", &MusicPlayer::Play)
        .Method("Stop", &MusicPlayer::Stop);
}

}  // namespace eng

#pragma once
// Starts a track on the music channel when its object starts, for scenes that set their music
// in data. The music goes on after the object is gone; Stop fades it out.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"

namespace eng {

template <class T>
class ClassBuilder;

class MusicPlayer : public Component {
    ENG_CLASS(MusicPlayer)

public:
    AssetRef<AudioClip> clip;
    float volume = 1;       ///< 0..1
    float fadeSeconds = 0;  ///< cross-fade from the music playing before
    bool loop = true;
    bool playOnStart = true;

    void Start() override;
    /// Plays the clip on the music channel (cross-fading over fadeSeconds).
    void Play();
    /// Fades the music channel out over fadeSeconds.
    void Stop();
    static void Bind(ClassBuilder<MusicPlayer>& b);
};

}  // namespace eng

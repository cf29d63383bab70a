#pragma once
// Small components that let level content play sounds without code: PlaySound and PlaySfxObj are
// called from action lists; AudioEndClip hands a level's own voice clip to the level-play flow,
// which plays it at the level's finish instead of the usual one.

#include "engine/core/Component.h"
#include "engine/data/ClassBuilder.h"
#include "game/sound/SoundSet.h"

namespace game {

class PlaySound : public eng::Component {
    ENG_CLASS(PlaySound)

public:
    Clip sfx;
    float volume = 1;

    /// Plays sfx at volume now.
    void PlaySfx();
    static void Bind(eng::ClassBuilder<PlaySound>& b);
};

class PlaySfxObj : public eng::Component {
    ENG_CLASS(PlaySfxObj)

public:
    Clip clip;
    float vol = 1;

    /// Plays clip at vol after delay seconds of game time (0: now).
    void PlaySfx(float delay);
    static void Bind(eng::ClassBuilder<PlaySfxObj>& b);
};

class AudioEndClip : public eng::Component {
    ENG_CLASS(AudioEndClip)

public:
    static inline eng::Ref<AudioEndClip> Instance;
    Clip endClip;

    void Awake() override;
    void Start() override;
    static void Bind(eng::ClassBuilder<AudioEndClip>& b);
};

}  // namespace game

/*
 * Forwards sounds set up in level data to the sound manager: two components play when called, the
 * third deposits its clip at Start, and all do nothing without a manager.
 */
#include "game/sound/SoundComponents.h"

#include "engine/data/FieldRange.h"
#include "game/sound/SoundManager.h"

namespace game {

void PlaySound::PlaySfx() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySFX(sfx, volume);
}

void PlaySound::Bind(eng::ClassBuilder<PlaySound>& b) {
    b.Field("sfx", &PlaySound::sfx)
        .Field("volume", &PlaySound::volume, eng::Range(0, 1))
        .Method("PlaySfx", &PlaySound::PlaySfx);
}

void PlaySfxObj::PlaySfx(float delay) {
    // A negative delay becomes 0, which the manager plays at once without the extra gain of
    // delayed effects.
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySFX(clip, vol, delay < 0 ? 0 : delay);
}

void PlaySfxObj::Bind(eng::ClassBuilder<PlaySfxObj>& b) {
    b.Field("clip", &PlaySfxObj::clip)
        .Field("vol", &PlaySfxObj::vol, eng::Range(0, 1))
        .Method("PlaySfx", &PlaySfxObj::PlaySfx);
}

void AudioEndClip::Awake() {
    Instance = this;
}

void AudioEndClip::Start() {
    // Done in Start because the manager sets its Instance in its own Awake.
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->endClip = endClip.shared();
}

void AudioEndClip::Bind(eng::ClassBuilder<AudioEndClip>& b) {
    b.Field("endClip", &AudioEndClip::endClip);
}

}  // namespace game

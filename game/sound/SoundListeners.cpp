/*
 * Maps level events to effects and music: the theme starts with a level, a win plays a voice, the
 * result and a loss play their clips, and a settled result lowers the music.
 */
#include "game/sound/SoundListeners.h"

#include "game/core/Events.h"
#include "game/sound/SoundManager.h"

namespace game {

void ListenSound() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    // Static, so the subscriptions outlive this call.
    static Subscription subscriptions[] = {
        Listen<LevelChosen>([](const LevelChosen& e) {
            if (e.playable) PlaySfx(SFX::openGame, 0.6f);
        }),
        Listen<LevelStarted>([](const LevelStarted&) { PlayMusic(SFX::theme, 0.6f); }),
        Listen<LevelWon>([](const LevelWon&) {
            // The level's own voice once, else the usual one.
            SoundManager* sound = SoundManager::Instance.Get();
            if (!sound) return;
            sound->PlaySFX(sound->endClip ? sound->endClip : sound->KidSayZeClip(), 0.5f, 0);
            // Cleared even when sound is off and the voice was dropped, so it cannot carry over to
            // a later level's win.
            sound->endClip.reset();
        }),
        Listen<ResultDue>([](const ResultDue&) {
            // The last argument delays the win clip by one second after the event.
            if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySFX(sound->GetWinClip(), 1, 1);
        }),
        Listen<ResultSettled>([](const ResultSettled&) { StopMusic(); }),
        Listen<LossDecided>([](const LossDecided&) {
            if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySFX(sound->GetLoseClip(), 0.8f);
        }),
        Listen<ClipWanted>([](const ClipWanted& e) {
            if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySFX(e.clip, e.volume);
        }),
    };
}

}  // namespace game

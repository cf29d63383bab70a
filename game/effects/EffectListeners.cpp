/*
 * Ties level events to the effect manager and the camera rig. A starting level ends the big
 * fireworks and resets the rig, a started one switches the water camera on if its map is water,
 * and a hidden one ends both. The two singletons are looked up anew at each event, so a missing
 * one only skips its own part.
 */
#include "game/effects/EffectListeners.h"

#include "engine/core/GameObject.h"
#include "game/core/Events.h"
#include "game/core/LevelMap.h"
#include "game/core/Play.h"
#include "game/effects/CameraShake.h"
#include "game/effects/EffectManager.h"

namespace game {
namespace {
void StopBigFireworks() {
    if (EffectManager* effects = EffectManager::Instance.Get()) effects->StopFireWork2();
}
void WaterCamera(bool on) {
    if (CameraShake* rig = CameraShake::Instance.Get())
        if (rig->waterCam) rig->waterCam->SetActive(on);
}
}  // namespace

void ListenEffects() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    // Static storage keeps the subscription objects alive after this call returns.
    static Subscription subscriptions[] = {
        Listen<LevelStarting>([](const LevelStarting&) {
            // Whatever the last level left running or moved ends before the next one.
            StopBigFireworks();
            if (CameraShake* rig = CameraShake::Instance.Get()) {
                rig->transform()->SetLocalPosition({0, 0, 0});
                rig->Restore();
            }
        }),
        Listen<LevelStarted>([](const LevelStarted&) {
            LevelMap* map = Play::Current().map();
            if (map && map->isWater) WaterCamera(true);
        }),
        Listen<LevelHidden>([](const LevelHidden&) {
            StopBigFireworks();
            WaterCamera(false);
        }),
    };
}

}  // namespace game

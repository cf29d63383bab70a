/*
 * Plays and stops the shared particle effects and advances one sine wave a frame. The first
 * EffectManager to wake keeps Instance for as long as that reference holds, while each
 * EffectObjectInstance that wakes takes its own Instance over. Empty particle references are
 * skipped throughout.
 */
#include "game/effects/EffectManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/PrefInfo.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {
constexpr float TWO_PI = 6.28318530718f;
}

void EffectManager::Awake() {
    if (!Instance) Instance = this;
}

void EffectManager::Update() {
    // Taken before the step: the first frame gives sin(0) = 0, and ten steps later the phase is
    // about 1.571 and the value about 1.
    sinValue = std::sin(a);
    a += STEP;
    if (a >= TWO_PI) a = 0;
}

void EffectManager::PlayFireWork() {
    if (PrefInfo::IsReducedMotion()) return;
    for (auto& f : fireworks)
        if (f) f->Play();
}

void EffectManager::PlayFireWork2() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySFX(SFX::firework, 1);
    if (PrefInfo::IsReducedMotion()) return;  // the sound stays
    for (auto& f : fireworks2) {
        if (!f) continue;
        // StopFireWork2 leaves these objects inactive, so each is switched on before its system
        // plays.
        f->gameObject()->SetActive(true);
        f->Play();
    }
}

void EffectManager::StopFireWork2() {
    for (auto& f : fireworks2)
        if (f) f->gameObject()->SetActive(false);
}

void EffectManager::Bind(eng::ClassBuilder<EffectManager>& b) {
    b.Field("fireworks", &EffectManager::fireworks)
        .Field("fireworks2", &EffectManager::fireworks2)
        .Method("PlayFireWork", &EffectManager::PlayFireWork)
        .Method("PlayFireWork2", &EffectManager::PlayFireWork2)
        .Method("StopFireWork2", &EffectManager::StopFireWork2);
}

void EffectObjectInstance::Awake() {
    Instance = this;
}

void EffectObjectInstance::Start() {
    if (!par) par = gameObject()->GetComponent<eng::ParticleSystem>();
}

void EffectObjectInstance::ActiveEffect(eng::Transform* target) {
    if (!target) return;
    // Looked up here as well, since a call may come before Start has run.
    if (!par) par = gameObject()->GetComponent<eng::ParticleSystem>();
    transform()->SetPosition(target->position());
    if (par) par->Play();
}

void EffectObjectInstance::Bind(eng::ClassBuilder<EffectObjectInstance>& b) {
    b.Field("par", &EffectObjectInstance::par).Method("ActiveEffect", [](EffectObjectInstance& e, eng::GameObject* at) {
        if (at) e.ActiveEffect(at->transform());
    });
}

}  // namespace game

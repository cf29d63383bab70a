#pragma once
// What every grant of the economy does on screen: the quick fly-in of its icons to a counter and
// the coin sound.

#include "engine/core/Transform.h"
#include "game/economy/RewardEffect.h"
#include "game/sound/SoundManager.h"

namespace game {

/// The pictures of RewardEffect's sprites.
enum class RewardIcon { Coin = 0, Hint = 1 };

/// Flies amount icons (as many as the pool holds) from `from` to the effect's counter target.
inline void FlyReward(int amount, eng::Transform* from, int target, RewardIcon icon) {
    if (auto* effect = RewardEffect::Instance.Get())
        effect->SetUp(amount, from, true, target, 0, static_cast<int>(icon));
}

inline void PlayCoinSound() {
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(sound->GetCoinClip(), 0.85f);
}

}  // namespace game

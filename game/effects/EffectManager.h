#pragma once
// The shared effects of the level flow: the result screen's fireworks, the big win fireworks
// (with their sound), and one value that swings between -1 and 1 over 40 frames for glows that
// pulse together. EffectObjectInstance is a single burst that plays wherever it is asked to.

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ClassBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/Effects.h"

namespace game {

class EffectManager : public eng::Component {
    ENG_CLASS(EffectManager)

public:
    static inline eng::Ref<EffectManager> Instance;

    std::vector<eng::Ref<eng::ParticleSystem>> fireworks;   ///< the result screen's
    std::vector<eng::Ref<eng::ParticleSystem>> fireworks2;  ///< the big win's, off until played
    float a = 0;                                            ///< phase in radians
    float sinValue = 0;                                     ///< sin(a)
    /// Pools of effects that level content fills and draws from.
    std::vector<std::vector<eng::Ref<EffectAbstract>>> list;

    /// Phase step a frame: one period in 40 frames.
    static constexpr float STEP = 0.15707964f;

    /// Plays every result-screen firework.
    void PlayFireWork();
    /// The firework sound at full volume, then every big firework switched on and played.
    void PlayFireWork2();
    /// Switches every big firework off.
    void StopFireWork2();
    float GetSinValue() const { return sinValue; }

    void Awake() override;
    void Update() override;
    static void Bind(eng::ClassBuilder<EffectManager>& b);
};

class EffectObjectInstance : public eng::Component {
    ENG_CLASS(EffectObjectInstance)

public:
    static inline eng::Ref<EffectObjectInstance> Instance;
    eng::Ref<eng::ParticleSystem> par;  ///< the burst (the object's own system)

    /// Moves the burst to the transform's position and plays it.
    void ActiveEffect(eng::Transform* target);

    void Awake() override;
    void Start() override;
    static void Bind(eng::ClassBuilder<EffectObjectInstance>& b);
};

}  // namespace game

#pragma once
// (Old class names, still read: FirePS is FireEffect.)
// The family of effect components: a smoke puff, a second smoke with debris, an explosion and a
// fire, all started through one interface (EffectAbstract::Active in its forms) so level content
// and pools can treat them alike. Each member supports the forms that make sense for it; asking
// for another form is logged and does nothing.
//
// Each effect's main particle system is `ps` (its own object's system unless set); IsUsing()
// reports whether it plays. Effects that play once (SmokeEffect2, ExplodeEffect) switch their
// object off when their systems have played out.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ClassBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class EffectAbstract : public eng::Component {
    ENG_CLASS(EffectAbstract)

public:
    eng::Ref<eng::ParticleSystem> ps;  ///< the main system
    bool isUsing = false;

    virtual void Active();
    virtual void Active(eng::Transform* parent);
    virtual void Active(eng::SpriteRenderer* spriteRenderer);
    virtual void Active(eng::Vec3 position);
    virtual void Active(eng::Vec3 position, eng::Color color);
    virtual void Active(eng::Vec3 position, eng::Vec2 direction);
    /// Whether the main system plays.
    virtual bool IsUsing() const;
    /// Switches the effect's object off.
    virtual void Deactive();

    void Awake() override;
    static void Bind(eng::ClassBuilder<EffectAbstract>& b);

protected:
    /// The log line of a form this effect does not offer.
    void NotOffered(const char* form) const;
    /// Activates the object and plays the main system from the start.
    void ActivateAndPlay();
};

class SmokeEffect : public EffectAbstract {
    ENG_CLASS(SmokeEffect)

public:
    std::vector<eng::Ref<eng::ParticleSystem>> otherPS;  ///< systems that also take a sprite's shape

    using EffectAbstract::Active;
    void Active(eng::Transform* parent) override;
    void Active(eng::Vec3 position) override;
    /// Smoke rising off a sprite's outline.
    void Active(eng::SpriteRenderer* spriteRenderer) override;
    static void Bind(eng::ClassBuilder<SmokeEffect>& b);
};

class SmokeEffect2 : public EffectAbstract {
    ENG_CLASS(SmokeEffect2)

public:
    std::vector<eng::Ref<eng::ParticleSystem>> debris;

    using EffectAbstract::Active;
    void Active() override {}
    void Active(eng::Vec3 position) override;
    /// Clears isUsing and switches the object off (when every system has played out).
    void DonePlay();
    void Update() override;
    static void Bind(eng::ClassBuilder<SmokeEffect2>& b);
};

class ExplodeEffect : public SmokeEffect2 {
    ENG_CLASS(ExplodeEffect)

public:
    static void Bind(eng::ClassBuilder<ExplodeEffect>& b);
};

class FireEffect : public EffectAbstract {
    ENG_CLASS(FireEffect)

public:
    using EffectAbstract::Active;
    /// Burns at that local position.
    void Active(eng::Vec3 position) override;
    static void Bind(eng::ClassBuilder<FireEffect>& b);
};

}  // namespace game

/*
 * Implements the effects that level content starts through the Active overloads. The base class
 * answers each form with a log line, and a subclass overrides the forms it can carry out, usually
 * by placing itself and then calling ActivateAndPlay. SmokeEffect2 also watches its systems every
 * frame and switches its object off when they are done; ExplodeEffect inherits that unchanged.
 */
#include "game/effects/Effects.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

// --- the shared interface ---

void EffectAbstract::Awake() {
    // A system assigned beforehand is kept; only an empty reference falls back to the object's
    // own.
    if (!ps) ps = gameObject()->GetComponent<eng::ParticleSystem>();
}

void EffectAbstract::NotOffered(const char* form) const {
    eng::Log(TypeName() + " " + gameObject()->Path() + ": Active(" + form + ") is not offered; nothing happens");
}

void EffectAbstract::ActivateAndPlay() {
    gameObject()->SetActive(true);
    if (ps) ps->Play();
}

void EffectAbstract::Active() {
    NotOffered("");
}
void EffectAbstract::Active(eng::Transform*) {
    NotOffered("parent");
}
void EffectAbstract::Active(eng::SpriteRenderer*) {
    NotOffered("sprite");
}
void EffectAbstract::Active(eng::Vec3) {
    NotOffered("position");
}
void EffectAbstract::Active(eng::Vec3, eng::Color) {
    NotOffered("position, colour");
}
void EffectAbstract::Active(eng::Vec3, eng::Vec2) {
    NotOffered("position, direction");
}

// Asks the particle system itself and not the isUsing flag, which SmokeEffect2 keeps for its own
// Update.
bool EffectAbstract::IsUsing() const {
    return ps && ps->IsPlaying();
}

void EffectAbstract::Deactive() {
    gameObject()->SetActive(false);
    isUsing = false;
}

void EffectAbstract::Bind(eng::ClassBuilder<EffectAbstract>& b) {
    b.Field("ps", &EffectAbstract::ps)
        .Method("Active", eng::Overload<void()>(&EffectAbstract::Active))
        .Method("ActiveOn",
                [](EffectAbstract& e, eng::GameObject* parent) {
                    if (parent) e.Active(parent->transform());
                })
        .Method("ActiveAt",
                [](EffectAbstract& e, eng::GameObject* at) {
                    if (at) e.Active(at->transform()->position());
                })
        .Method("Deactive", &EffectAbstract::Deactive);
}

// --- smoke ---

void SmokeEffect::Active(eng::Transform* parent) {
    transform()->SetParent(parent, false);
    ActivateAndPlay();
}

void SmokeEffect::Active(eng::Vec3 position) {
    transform()->SetPosition(position);
    ActivateAndPlay();
}

void SmokeEffect::Active(eng::SpriteRenderer* spriteRenderer) {
    gameObject()->SetActive(true);
    // Without a system there is nothing to shape, so empty references in otherPS are passed over.
    auto shapeFrom = [spriteRenderer](eng::ParticleSystem* system) {
        if (!system) return;
        system->shape = eng::ParticleShape::Sprite;
        system->shapeSprite = spriteRenderer;
    };
    shapeFrom(ps.Get());
    for (auto& other : otherPS) shapeFrom(other.Get());
    // The shapes are all set before this, so the first particles already rise from the sprite.
    // Only the main system is started explicitly; the otherPS systems just receive the shape.
    if (ps) ps->Play();
}

void SmokeEffect::Bind(eng::ClassBuilder<SmokeEffect>& b) {
    b.Base<EffectAbstract>().Field("otherPS", &SmokeEffect::otherPS);
}

// --- smoke with debris, and the explosion ---

void SmokeEffect2::Active(eng::Vec3 position) {
    gameObject()->SetActive(true);
    transform()->SetPosition(position);
    if (ps) ps->Play(false);
    for (auto& d : debris)
        if (d) d->Play(false);
    isUsing = true;
}

void SmokeEffect2::DonePlay() {
    isUsing = false;
    gameObject()->SetActive(false);
}

void SmokeEffect2::Update() {
    // Until Active has raised the flag no system need be alive, and without this test an object
    // that was merely switched on would be switched off again at once.
    if (!isUsing) return;
    bool alive = ps && ps->IsAlive(false);
    // A single living system keeps the object on: if ps has ended but one debris system still has
    // particles, alive stays true. With no systems at all, the next Update ends the effect.
    for (auto& d : debris) alive = alive || (d && d->IsAlive(false));
    if (!alive) DonePlay();
}

void SmokeEffect2::Bind(eng::ClassBuilder<SmokeEffect2>& b) {
    b.Base<EffectAbstract>().Field("debris", &SmokeEffect2::debris).Method("DonePlay", &SmokeEffect2::DonePlay);
}

void ExplodeEffect::Bind(eng::ClassBuilder<ExplodeEffect>& b) {
    b.Base<SmokeEffect2>();
}

// --- fire ---

void FireEffect::Active(eng::Vec3 position) {
    transform()->SetLocalPosition(position);
    ActivateAndPlay();
}

void FireEffect::Bind(eng::ClassBuilder<FireEffect>& b) {
    b.Base<EffectAbstract>();
}

}  // namespace game

#pragma once
// The 2D physics of one World: a Box2D world, the bodies, colliders and joints of the scene, the
// contact bookkeeping and the pointer hooks. It takes part in the frame as an eng::System:
//
//   OnInput      pointer picking and the per-object pointer hooks
//   OnFixedStep  sync the scene into Box2D, step (the fixed 0.02 s), write poses back, run the
//                overlap pass for kinematic and static triggers, then deliver the contacts
//
// With debugDraw on (F3 in a window, --debug-physics in headless runs) the colliders, joints and
// contacts are drawn over the frame as a screen layer of the world's render system.
//
// Components install it on first use (PhysicsSystem::Of); a program installs it up front. The
// scene is synced lazily: before each step, query and pointer pass, moved transforms teleport
// their bodies, scaled ones rebuild their shapes, and new colliders and joints are built.

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit2D.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class Joint2D;
class PointerEvents;
class PhysicsDebugDraw;
class RenderSystem;

class PhysicsSystem final : public System,
                            private b2ContactListener,
                            private b2ContactFilter,
                            private b2DestructionListener {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    /// The world's physics, installed when missing; nullptr without a world.
    static PhysicsSystem* Of(World* world);
    /// The current world's physics, or nullptr when it has none.
    static PhysicsSystem* Current();

    void OnInput(World& world) override;
    void OnFixedStep(World& world) override;
    void OnFrameEnd(World& world) override;

    /// Brings Box2D in line with the scene (done before every step, query and pointer pass).
    void Sync();
    /// One physics step of dt seconds, with its notifications.
    void Step(float dt);

    // --- queries: triggers included (see PhysicsSettings), layers filtered by mask ---
    /// Hits along the ray, nearest first (ties: older collider first); one per collider. A zero
    /// direction or distance is a point query: every collider containing the origin, at
    /// distance 0, in creation order.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask);
    /// Colliders containing the point / overlapping the circle / the box (angle in degrees), in
    /// creation order.
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t mask);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t mask);
    std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle, uint32_t mask);

    ContactTracker& contacts() { return contacts_; }
    const ContactTracker& contacts() const { return contacts_; }
    PointerEvents& pointer() { return *pointer_; }
    b2World& box2d() { return world_; }
    /// A static body at the origin that joints without a connected body hold on to.
    b2Body* ground() const { return ground_; }
    int64_t stepCount() const { return steps_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }
    const std::vector<Joint2D*>& joints() const { return joints_; }

    /// Debug drawing of colliders, joints and contacts, in every world; F3 toggles it.
    static bool debugDraw;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class Joint2D;

    void Register(Collider2D* c);
    void Unregister(Collider2D* c, bool sendExits);
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);
    void Register(Joint2D* j);
    void Unregister(Joint2D* j);
    void Teleport(Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);
    /// Wakes the dynamic bodies overlapping the body's shapes: Box2D does not update contacts
    /// between a static body and a sleeping one, so a moved static trigger would go unseen.
    void WakeAround(b2Body* body);
    /// The same for one fixture.
    void WakeAround(b2Fixture* fixture);

    void SyncBody(Rigidbody2D* rb, bool force);
    /// Moves the body to the transform's pose when it is elsewhere, waking what it may now touch;
    /// false when it was already there.
    bool PlaceAt(b2Body* body, const Transform* t);
    void SyncCollider(Collider2D* c);
    void SyncAxisLock(Rigidbody2D* rb);
    void SyncJoint(Joint2D* j);
    /// The nearest enabled body on the object or a parent, or nullptr.
    Rigidbody2D* FindBody(const GameObject* from) const;
    Affine2 ToBody(const Collider2D* c) const;
    void Attach(Collider2D* c, Rigidbody2D* target);
    void Detach(Collider2D* c);
    void CreateFixtures(Collider2D* c);
    void DestroyFixtures(Collider2D* c);
    void DestroyJoint(Joint2D* j);
    void WriteBack();
    void OverlapPass();
    void BreakJoints(float dt);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    b2World world_;
    b2Body* ground_ = nullptr;
    // One static body at the origin for every collider without a Rigidbody2D, its fixtures built
    // in world space: Box2D's step walks bodies, so thousands of them would cost every step.
    // Apart from ground_, which joints hold on to: a joint's bodies never collide.
    b2Body* statics_ = nullptr;
    ContactTracker contacts_;
    std::unique_ptr<PointerEvents> pointer_;
    std::unique_ptr<PhysicsDebugDraw> debug_;
    RenderSystem* debugShownBy_ = nullptr;  // holds debug_ from input to frame end
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    struct Overlap {
        b2Fixture* a;
        b2Fixture* b;
        bool operator==(const Overlap&) const = default;
    };
    std::vector<Overlap> overlaps_;  // kinematic/static trigger parts overlapping now
    std::vector<Collider2D::Shape> shapeScratch_;
    uint64_t settingsRevision_ = 0;
    uint64_t contactHookRevision_ = 0;  // GameObject::contactHookRevision at the last Adopt
    // What the colliders were last synced with: when neither revision moved and no collider was
    // edited, the sync leaves them alone.
    bool collidersDirty_ = true;
    uint64_t syncedTransforms_ = 0;  // Transform::LatestRevision
    uint64_t syncedLayers_ = 0;      // GameObject::layerRevision
    int64_t steps_ = 0;
    bool syncing_ = false;
};

}  // namespace eng

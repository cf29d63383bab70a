/*
 * Keeps a Box2D world in step with the engine's colliders, rigidbodies and joints. Registering a
 * component mostly just sets dirty flags; Sync later turns them into fixtures, masses, axis locks
 * and joints, and every query runs it first, so results match the current transforms. Step calls
 * Sync, advances Box2D, writes the new poses back to the transforms, and then delivers the
 * contacts gathered on the way. Transform revisions tell moves made elsewhere from the system's
 * own write-back. A collider with no rigidbody on its object or above it lives on one shared
 * static body at the origin.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/LayerMask.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PointerEvents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"

namespace eng {

// One switch for every PhysicsSystem, flipped by F3 in OnInput.
bool PhysicsSystem::debugDraw = false;

namespace {
b2Vec2 B(Vec2 v) {
    return {v.x, v.y};
}

// Lets a lambda serve as a Box2D query callback. The lambda returns true to go on and false to
// stop the query.
template <class F>
struct Query final : b2QueryCallback {
    F fn;
    explicit Query(F f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
};
// Box2D compares its enlarged broad-phase boxes here, so a reported fixture is only a candidate
// and callers that need a real overlap must test the shape itself.
template <class F>
void QueryBox(b2World& world, b2AABB box, F fn) {
    Query<F> q(std::move(fn));
    world.QueryAABB(&q, box);
}
template <class F>
struct RayQuery final : b2RayCastCallback {
    F fn;
    explicit RayQuery(F f) : fn(std::move(f)) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        fn(f, p, n, fraction);
        return 1;  // keep going: every hit is collected, then sorted
    }
};

// The tolerance grows with the value: 0.00001 around 0, about 0.001 around 100. A NaN on either
// side counts as not near.
bool Near(const Affine2& x, const Affine2& y) {
    auto close = [](float a, float b) { return std::fabs(a - b) <= 1e-5f * (1.0f + std::fabs(a)); };
    return close(x.a, y.a) && close(x.b, y.b) && close(x.c, y.c) && close(x.d, y.d) && close(x.tx, y.tx) &&
           close(x.ty, y.ty);
}

bool InMask(const Collider2D* c, uint32_t mask) {
    return LayerMask(mask).Contains(c->gameObject()->layer());
}

// Where Box2D may place a body: a transform beyond the coordinate bounds is held at their edge
// (Box2D would assert on it), with one message naming the object.
b2Vec2 SafePosition(Vec2 p, const GameObject* obj) {
    if (physics_limits::IsSafe(p)) return B(p);
    LogErrorOnce(obj->Path() + ": position is beyond ±1e6 or not a number; the physics engine holds it at the edge");
    return B(physics_limits::Clamp(p, Coordinates()));
}
// An infinite or NaN angle becomes 0 before it can reach a body.
float SafeAngle(float radians) {
    return std::isfinite(radians) ? radians : 0.0f;
}
b2Vec2 SafeGravity(Vec2 g) {
    return B(physics_limits::Clamp(g, physics_limits::GRAVITY));
}
int SafeIterations(int n) {
    return static_cast<int>(physics_limits::Clamp(static_cast<float>(n), physics_limits::ITERATIONS, 1));
}

// Gives results an order that does not depend on Box2D's tree. A collider with several fixtures
// can be found several times; sorting puts its entries side by side, which std::unique needs to
// drop the repeats.
void SortBySerial(std::vector<Collider2D*>& v) {
    std::sort(v.begin(), v.end(), [](Collider2D* a, Collider2D* b) { return a->serial() < b->serial(); });
    v.erase(std::unique(v.begin(), v.end()), v.end());
}
}  // namespace

// Both bodies made here are static and stand at the origin, as a default b2BodyDef says. ground_
// carries no fixtures and is the fixed end of axis locks and of joints without a connected body;
// statics_ holds the fixtures of colliders without a rigidbody. Gravity has just been applied, so
// the current settings revision is noted as already seen.
PhysicsSystem::PhysicsSystem() : world_(SafeGravity(PhysicsSettings::Get().gravity)) {
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
    world_.SetDestructionListener(this);
    b2BodyDef def;
    ground_ = world_.CreateBody(&def);
    statics_ = world_.CreateBody(&def);
    settingsRevision_ = PhysicsSettings::Get().revision();
    pointer_ = std::make_unique<PointerEvents>();
    debug_ = std::make_unique<PhysicsDebugDraw>(*this);
}

PhysicsSystem::~PhysicsSystem() {
    // Whatever is still registered outlived its world's objects; cut the links so nothing
    // reaches into the freed Box2D world later.
    for (Collider2D* c : colliders_) {
        c->registered_ = false;
        c->system_ = nullptr;
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->attached_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->system_ = nullptr;
        rb->body_ = nullptr;
        rb->axisLock_ = nullptr;
        rb->attached_.clear();
    }
    for (Joint2D* j : joints_) {
        j->registered_ = false;
        j->system_ = nullptr;
        j->joint_ = nullptr;
    }
    if (debugShownBy_) debugShownBy_->RemoveScreenLayer(debug_.get());
    // Box2D must stop reporting contacts and dying joints to an object that is itself being
    // destroyed.
    world_.SetContactListener(nullptr);
    world_.SetDestructionListener(nullptr);
}

// Adds the system to the world on first use, so the result is null only for a null world. Current,
// in contrast, never creates one.
PhysicsSystem* PhysicsSystem::Of(World* world) {
    if (!world) return nullptr;
    if (auto* s = world->GetSystem<PhysicsSystem>()) return s;
    return world->AddSystem<PhysicsSystem>();
}

PhysicsSystem* PhysicsSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<PhysicsSystem>() : nullptr;
}

// ---------------------------------------------------------------- registration

void PhysicsSystem::Register(Collider2D* c) {
    // No fixture is made yet: the flags leave that to the next Sync, when the bodies above the
    // collider are known. collidersDirty_ is needed as well, because Sync skips the whole collider
    // pass without it.
    if (c->registered_) return;
    c->registered_ = true;
    c->attachDirty_ = c->shapeDirty_ = true;
    collidersDirty_ = true;
    colliders_.push_back(c);
}

void PhysicsSystem::Unregister(Collider2D* c, bool sendExits) {
    if (!c->registered_) return;
    // Out of the lists first, so a query made by an exit handler does not rebuild it.
    c->registered_ = false;
    std::erase(colliders_, c);
    // The fixtures go first, so the contact ends Box2D reports for them arrive before
    // RemoveCollider clears up. Detach then finds no fixtures left and only cuts the links to the
    // body.
    DestroyFixtures(c);
    contacts_.RemoveCollider(c, sendExits);
    Detach(c);
}

// Unlike a collider, a rigidbody gets its Box2D body at once, and a non-null body_ is what marks
// it as registered. The component's angles are in degrees and Box2D's in radians, hence the
// conversions.
void PhysicsSystem::Register(Rigidbody2D* rb) {
    if (rb->body_) return;
    Transform* t = rb->transform();
    b2BodyDef def;
    def.type = rb->Box2DType();
    def.position = SafePosition(t->position().xy(), rb->gameObject());
    def.angle = SafeAngle(t->angle() * DEG2RAD);
    def.linearVelocity = B(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ * DEG2RAD;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation();
    def.bullet = rb->detection_ == CollisionDetectionMode2D::Continuous;
    def.allowSleep = rb->AllowsSleep();
    def.awake = rb->sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_.CreateBody(&def);
    // The body was just placed from this transform, so noting the revision keeps SyncBody from
    // placing it again.
    rb->revision_ = t->WorldRevision();
    rb->massDirty_ = rb->lockDirty_ = true;
    // Step, WriteBack and OverlapPass use body_ of each entry without a null test, so this list
    // may only hold bodies whose body_ is set.
    bodies_.push_back(rb);
    // Colliders below now belong to this body (unless a nearer one holds them).
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(false))
        if (c->registered_) c->attachDirty_ = collidersDirty_ = true;
}

void PhysicsSystem::Unregister(Rigidbody2D* rb) {
    if (!rb->body_) return;
    // Kept for when the body comes back.
    b2Vec2 v = rb->body_->GetLinearVelocity();
    rb->velocity_ = {v.x, v.y};
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * RAD2DEG;
    // Works on a copy, so the loop does not depend on the live list staying unchanged while
    // fixtures are destroyed.
    std::vector<Collider2D*> attached = rb->attached_;
    for (Collider2D* c : attached) {
        DestroyFixtures(c);
        c->attached_ = nullptr;
        c->body_ = nullptr;
        // Sends the collider back through SyncCollider, which finds the next body further up or
        // falls back to the shared static body.
        c->attachDirty_ = true;
    }
    collidersDirty_ = true;
    rb->attached_.clear();
    // The lock must go before the body: DestroyBody also frees the joints attached to it, which
    // would leave axisLock_ dangling.
    if (rb->axisLock_) world_.DestroyJoint(rb->axisLock_);
    rb->axisLock_ = nullptr;
    world_.DestroyBody(rb->body_);  // joints on it say goodbye
    rb->body_ = nullptr;
    std::erase(bodies_, rb);
}

// Only queues the joint. SyncJoint creates it once the bodies it needs exist.
void PhysicsSystem::Register(Joint2D* j) {
    if (j->registered_) return;
    j->registered_ = true;
    j->dirty_ = true;
    joints_.push_back(j);
}

void PhysicsSystem::Unregister(Joint2D* j) {
    if (!j->registered_) return;
    DestroyJoint(j);
    j->registered_ = false;
    std::erase(joints_, j);
}

void PhysicsSystem::DestroyJoint(Joint2D* j) {
    if (!j->joint_) return;
    // Read before the joint is destroyed, since the joint's memory is gone afterwards.
    b2Body* b = j->joint_->GetBodyB();
    world_.DestroyJoint(j->joint_);
    j->joint_ = nullptr;
    b->SetAwake(true);
}

// Box2D calls this for a joint that dies along with one of its bodies, not for one passed to
// DestroyJoint. Clearing the pointer avoids a second destroy, and the dirty flag lets SyncJoint
// rebuild the joint when the body returns. Axis locks carry no user data and are passed over.
void PhysicsSystem::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
        j->joint_ = nullptr;
        j->dirty_ = true;
    }
}

// ---------------------------------------------------------------- fixtures

Rigidbody2D* PhysicsSystem::FindBody(const GameObject* from) const {
    // The search starts at the object itself, so its own rigidbody wins over one on a parent. A
    // rigidbody without a Box2D body is passed over and the walk goes on upwards.
    for (const GameObject* o = from; o; o = o->parent()) {
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->body_) return rb;
    }
    return nullptr;
}

// Maps the collider's local space into its body's space, where Box2D keeps shapes. The body pose
// has no scale, so the object's scale ends up in the shape: with the body at (10, 0) unrotated and
// the collider at (12, 0) with scale 2, the result is an offset of (2, 0) and scale 2. It reads
// the pose from the Box2D body, so the body must have been synced before.
Affine2 PhysicsSystem::ToBody(const Collider2D* c) const {
    Vec2 p;
    float angle;
    if (c->attached_ && c->attached_->body_) {
        b2Vec2 bp = c->attached_->body_->GetPosition();
        p = {bp.x, bp.y};
        angle = c->attached_->body_->GetAngle() * RAD2DEG;
    } else {
        // The shared static body stands at the origin; a place beyond the bounds is held at
        // their edge, as a body's would be.
        Affine2 m = c->transform()->LocalToWorld();
        b2Vec2 at = SafePosition({m.tx, m.ty}, c->gameObject());
        m.tx = at.x;
        m.ty = at.y;
        return m;
    }
    return Affine2::TRS(p, angle, {1, 1}).Inverse() * c->transform()->LocalToWorld();
}

// Expects a collider that is already detached. A null target means the shared static body, and
// attached_ then stays null.
void PhysicsSystem::Attach(Collider2D* c, Rigidbody2D* target) {
    if (target) {
        c->attached_ = target;
        c->body_ = target->body_;
        target->attached_.push_back(c);
        target->massDirty_ = true;
    } else {
        c->body_ = statics_;
    }
    CreateFixtures(c);
}

void PhysicsSystem::Detach(Collider2D* c) {
    // Must come while body_ is still set, because the fixtures are destroyed through it.
    DestroyFixtures(c);
    c->body_ = nullptr;
    if (c->attached_) {
        std::erase(c->attached_->attached_, c);
        c->attached_->massDirty_ = true;
        c->attached_ = nullptr;
    }
}

// Builds all fixtures of a collider that currently has none. The matrix and layer used are stored
// on the collider: SyncCollider compares against them later, and ShouldCollide reads layer_ when
// Box2D pairs the new fixtures.
void PhysicsSystem::CreateFixtures(Collider2D* c) {
    c->toBody_ = ToBody(c);
    c->layer_ = c->gameObject()->layer();
    shapeScratch_.clear();
    c->BuildShapes(c->toBody_, shapeScratch_);
    for (auto& shape : shapeScratch_) {
        b2FixtureDef fd;
        // Points into shapeScratch_, which is enough because CreateFixture makes its own copy of
        // the shape.
        fd.shape = std::visit([](auto& s) -> const b2Shape* { return &s; }, shape);
        // The shared static body has no mass to resolve (and many fixtures to add up).
        if (!physics_limits::ShapeFitsBox2D(*fd.shape) ||
            (c->body_ != statics_ && !physics_limits::InertiaResolvable(c->body_, *fd.shape, c->density_))) {
            LogErrorOnce(c->gameObject()->Path() + ": " + c->TypeName() +
                         " has a shape too large, or too small for its distance from its body, for the "
                         "physics engine; the shape is left out");
            // Only this shape is dropped; the collider's other shapes are still created.
            continue;
        }
        fd.density = c->density_;
        fd.friction = c->friction_;
        fd.restitution = c->bounciness_;
        fd.isSensor = c->isTrigger_;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        c->fixtures_.push_back(c->body_->CreateFixture(&fd));
    }
    // Cleared even when shapes were left out, so a faulty shape is not retried on each Sync but
    // only after a further change.
    c->shapeDirty_ = false;
    if (c->attached_) c->attached_->massDirty_ = true;
    // A static body cannot be woken itself, yet sleepers nearby must react to the new shape, for
    // example a box asleep where a wall now appears. Other bodies are simply woken.
    if (c->body_ == statics_) {
        for (b2Fixture* f : c->fixtures_) WakeAround(f);  // only this collider's part of the shared body
    } else if (c->body_->GetType() == b2_staticBody) {
        WakeAround(c->body_);
    } else {
        c->body_->SetAwake(true);
    }
}

// Overlaps found by OverlapPass hold raw fixture pointers, so the pairs of this collider are ended
// and removed before its fixtures are freed.
void PhysicsSystem::DestroyFixtures(Collider2D* c) {
    if (c->fixtures_.empty()) return;
    for (size_t i = 0; i < overlaps_.size();) {
        Overlap o = overlaps_[i];
        if (Collider2D::FromFixture(o.a) == c || Collider2D::FromFixture(o.b) == c) {
            contacts_.EndOverlap(Collider2D::FromFixture(o.a), Collider2D::FromFixture(o.b));
            // The next entry slides into slot i, so i does not advance here.
            overlaps_.erase(overlaps_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    b2Body* body = c->body_;
    for (b2Fixture* f : c->fixtures_) body->DestroyFixture(f);  // Box2D ends its contacts
    c->fixtures_.clear();
    if (c->attached_) c->attached_->massDirty_ = true;
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
}

void PhysicsSystem::WakeAround(b2Body* body) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) WakeAround(f);
}

// Wakes sleeping dynamic bodies whose broad-phase box meets that of the fixture, child by child,
// since a chain has one box per segment. Those boxes have a margin, so a body close by without
// touching may wake too.
void PhysicsSystem::WakeAround(b2Fixture* f) {
    b2Body* body = f->GetBody();
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        QueryBox(world_, f->GetAABB(i), [body](b2Fixture* other) {
            b2Body* ob = other->GetBody();
            if (ob != body && ob->GetType() == b2_dynamicBody && !ob->IsAwake()) ob->SetAwake(true);
            return true;
        });
    }
}

// ---------------------------------------------------------------- sync

void PhysicsSystem::Sync() {
    // A query made while Sync is running calls Sync again; the guard makes that inner call return
    // at once. The order below matters: colliders are placed relative to synced bodies, masses are
    // computed from finished fixtures, axis locks hold the resulting centre of mass, and joints
    // come last, between bodies that are in place.
    if (syncing_) return;
    syncing_ = true;
    const PhysicsSettings& settings = PhysicsSettings::Get();
    if (settings.revision() != settingsRevision_) {
        // Gravity takes effect directly, but the layer matrix is only asked when Box2D filters a
        // pair, so existing contacts must be flagged for filtering again.
        settingsRevision_ = settings.revision();
        world_.SetGravity(SafeGravity(settings.gravity));
        for (Collider2D* c : colliders_)
            for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
    for (Rigidbody2D* rb : bodies_) SyncBody(rb, false);
    // The colliders only when something may have changed for them: a collider's own edit, a
    // layer, or a transform moved other than by the write-back (which carries colliders along
    // with their bodies, and nested bodies are placed by the pass above).
    if (collidersDirty_ || syncedTransforms_ != Transform::LatestRevision() ||
        syncedLayers_ != GameObject::layerRevision()) {
        // The marks are taken before the pass, so a change made during it is still seen as new by
        // the next Sync.
        collidersDirty_ = false;
        syncedTransforms_ = Transform::LatestRevision();
        syncedLayers_ = GameObject::layerRevision();
        for (Collider2D* c : colliders_) SyncCollider(c);
    }
    for (Rigidbody2D* rb : bodies_) {
        // Before the lock, because ApplyMass may move the centre of mass and then marks the lock
        // for rebuilding.
        if (rb->massDirty_) ApplyMass(rb);
        if (rb->lockDirty_) SyncAxisLock(rb);
    }
    for (Joint2D* j : joints_) SyncJoint(j);
    syncing_ = false;
}

// WriteBack stores the revision it causes, so only a move made by someone else gets past the first
// test. With force the pose is compared regardless.
void PhysicsSystem::SyncBody(Rigidbody2D* rb, bool force) {
    Transform* t = rb->transform();
    uint64_t rev = t->WorldRevision();
    if (rev == rb->revision_ && !force) return;
    rb->revision_ = rev;
    if (PlaceAt(rb->body_, t)) rb->lockDirty_ = true;  // frozen axes hold the new position
}

// Returns whether the body was moved. A change below 1e-6, or one in z alone, leaves the body
// untouched and so does not wake it. A NaN position fails these comparisons and goes on to
// SafePosition.
bool PhysicsSystem::PlaceAt(b2Body* body, const Transform* t) {
    Vec2 p = t->position().xy();
    float angle = SafeAngle(t->angle() * DEG2RAD);
    b2Vec2 bp = body->GetPosition();
    if (std::fabs(p.x - bp.x) < 1e-6f && std::fabs(p.y - bp.y) < 1e-6f && std::fabs(angle - body->GetAngle()) < 1e-6f)
        return false;
    const GameObject* obj = t->gameObject();
    body->SetTransform(SafePosition(p, obj), angle);
    if (body->GetType() == b2_staticBody) {
        WakeAround(body);
    } else {
        body->SetAwake(true);
    }
    return true;
}

// Applies a new pose right away instead of at the next Sync. The axis lock is rebuilt with it,
// because the old one would pull the body back to where it was.
void PhysicsSystem::Teleport(Rigidbody2D* rb) {
    SyncBody(rb, true);
    if (rb->lockDirty_) SyncAxisLock(rb);
}

void PhysicsSystem::SyncCollider(Collider2D* c) {
    if (c->layer_ != c->gameObject()->layer()) {
        c->layer_ = c->gameObject()->layer();
        // A layer changes only who collides, so the existing fixtures stay and their contacts are
        // filtered again.
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
    uint64_t rev = c->transform()->WorldRevision();
    if (!c->attachDirty_ && !c->shapeDirty_ && rev == c->revision_) return;
    c->revision_ = rev;
    // A moved object may have been re-parented under (or away from) another body.
    Rigidbody2D* target = FindBody(c->gameObject());
    // attachDirty_ only asks for a check. If the nearest body is still the same, the fixtures are
    // kept; otherwise Attach rebuilds them with a fresh matrix and nothing remains to be done.
    if (c->attachDirty_ || target != c->attached_ || !c->body_) {
        c->attachDirty_ = false;
        if (target != c->attached_ || !c->body_) {
            Detach(c);
            Attach(c, target);
            return;
        }
    }
    // A collider without a body lies on the shared static body in world space, so a move
    // rebuilds it where it now is (its pairs only stay: they end and begin within one step).
    Affine2 toBody = ToBody(c);
    // A collider carried along by its body keeps its fixtures: if the body goes from x = 10 to 15
    // and the child from 12 to 17, the offset is still 2. Only a change relative to the body, or
    // of the shape, costs a rebuild.
    if (c->shapeDirty_ || !Near(toBody, c->toBody_)) {
        DestroyFixtures(c);
        CreateFixtures(c);
    }
}

// Box2D first derives mass, centre and inertia from the fixtures' densities. That is final for
// automatic mass and for bodies that are not dynamic; otherwise the result is scaled to mass_.
void PhysicsSystem::ApplyMass(Rigidbody2D* rb) {
    if (!rb->body_) return;
    rb->massDirty_ = false;
    b2Body* body = rb->body_;
    body->ResetMassData();
    if (rb->type_ != RigidbodyType2D::Dynamic || rb->useAutoMass_) return;
    b2MassData md;
    body->GetMassData(&md);
    bool hasArea = false;
    for (b2Fixture* f = body->GetFixtureList(); f && !hasArea; f = f->GetNext()) {
        b2MassData fm;
        // Weighed at density 1, so the answer depends on the shape's area and not on the
        // collider's density. Edges and chains yield 0.
        f->GetShape()->ComputeMass(&fm, 1.0f);
        hasArea = fm.mass > 0;
    }
    if (hasArea && md.mass > 0) {
        // Inertia grows in proportion to mass. With 4 from the densities and mass_ at 10, k is
        // 2.5, and an inertia of 2 becomes 5.
        float k = rb->mass_ / md.mass;
        md.I *= k;
    } else {
        // With no area to spread the mass over, it sits at the body's origin, and zero inertia
        // means that forces and contacts do not turn the body.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = rb->mass_;
    body->SetMassData(&md);
    rb->lockDirty_ = true;  // the centre the lock holds may have moved
}

// The lock is tied to a fixed world point, so it is discarded and made anew whenever the body is
// placed elsewhere, its mass changes or its constraints do.
void PhysicsSystem::SyncAxisLock(Rigidbody2D* rb) {
    rb->lockDirty_ = false;
    if (rb->axisLock_) world_.DestroyJoint(rb->axisLock_);
    rb->axisLock_ = nullptr;
    b2Body* body = rb->body_;
    if (!body) return;
    body->SetFixedRotation(rb->freezeRotation());
    int frozen = rb->constraints_ & RigidbodyConstraints2D::FreezePosition;
    if (rb->type_ != RigidbodyType2D::Dynamic || frozen == 0) return;
    b2Vec2 centre = body->GetWorldCenter();
    // With both axes frozen a revolute joint pins the centre and still lets the body turn; frozen
    // rotation is handled by SetFixedRotation above.
    if (frozen == RigidbodyConstraints2D::FreezePosition) {
        b2RevoluteJointDef def;
        def.Initialize(ground_, body, centre);
        rb->axisLock_ = world_.CreateJoint(&def);
    } else {
        // A point-on-line joint without a spring leaves the free axis and the rotation alone.
        b2WheelJointDef def;
        // The joint's axis is the direction that stays free: with X frozen the body may slide
        // along (0, 1).
        b2Vec2 axis = frozen == RigidbodyConstraints2D::FreezePositionX ? b2Vec2(0, 1) : b2Vec2(1, 0);
        def.Initialize(ground_, body, centre, axis);
        def.stiffness = 0;
        def.damping = 0;
        rb->axisLock_ = world_.CreateJoint(&def);
    }
}

// A joint that could not be made yet is tried again on each Sync until its bodies exist. A broken
// one is never rebuilt.
void PhysicsSystem::SyncJoint(Joint2D* j) {
    if ((j->joint_ && !j->dirty_) || j->broken_) return;
    DestroyJoint(j);
    Rigidbody2D* own = j->attachedRigidbody();
    if (!own || !own->body_) return;
    Rigidbody2D* other = j->connectedBody_.Get();
    // A connected body that was set but is gone or has no Box2D body means waiting, not tying the
    // joint to the ground.
    if (j->hasConnectedBody_ && (!other || !other->body_)) return;
    b2Body* a = other ? other->body_ : ground_;
    if (a == own->body_) {
        LogErrorOnce(j->gameObject()->Path() + ": " + j->TypeName() +
                     " is connected to its own body; the joint is left out");
        return;
    }
    b2Vec2 anchorB = B(j->transform()->TransformPoint(j->anchor_));
    b2Vec2 anchorA;
    if (j->autoConnectedAnchor_) {
        // Both ends start at the same world point, and that point is stored in the connected
        // body's local space. With the other body at (5, 0), unrotated and unscaled, and the
        // anchor at (7, 1), connectedAnchor_ becomes (2, 1). Without a connected body it is a
        // world position.
        anchorA = anchorB;
        Vec2 w{anchorB.x, anchorB.y};
        j->connectedAnchor_ = other ? other->transform()->InverseTransformPoint(w) : w;
    } else {
        anchorA = B(other ? other->transform()->TransformPoint(j->connectedAnchor_) : j->connectedAnchor_);
    }
    j->joint_ = j->Create(world_, a, own->body_, anchorA, anchorB);
    j->dirty_ = false;
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::OnFixedStep(World&) {
    Step(Time::fixedDeltaTime());
}

// Runs one fixed step. dt must be above zero, since the requested moves and the joint forces
// divide by it.
void PhysicsSystem::Step(float dt) {
    Sync();
    // Box2D reports the start of a contact only once, so when the hook revision has changed, the
    // contacts that already exist are handed over here.
    if (contactHookRevision_ != GameObject::contactHookRevision()) {
        contactHookRevision_ = GameObject::contactHookRevision();
        contacts_.Adopt(world_.GetContactList());
    }
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        // A requested move becomes the velocity that covers the distance in one step: from x = 2
        // to 3 with dt = 0.02 that is 50. Box2D thus sweeps the body there and it pushes what it
        // meets. The old velocity is saved and put back after the step. For a static body the
        // request is just dropped.
        if (rb->moveTo_) {
            if (rb->type_ != RigidbodyType2D::Static) {
                rb->savedVelocity_ = body->GetLinearVelocity();
                rb->restoreVelocity_ = true;
                b2Vec2 to = B(*rb->moveTo_);
                body->SetLinearVelocity((1.0f / dt) * (to - body->GetPosition()));
                body->SetAwake(true);
            }
            rb->moveTo_.reset();
        }
        if (rb->rotateTo_) {
            if (rb->type_ != RigidbodyType2D::Static) {
                rb->savedAngular_ = body->GetAngularVelocity();
                rb->restoreAngular_ = true;
                // The difference is not wrapped, so turning from 10 to 350 degrees goes the long
                // way, through 340 degrees.
                body->SetAngularVelocity((*rb->rotateTo_ * DEG2RAD - body->GetAngle()) / dt);
                body->SetAwake(true);
            }
            rb->rotateTo_.reset();
        }
    }
    const PhysicsSettings& settings = PhysicsSettings::Get();
    world_.Step(dt, SafeIterations(settings.velocityIterations), SafeIterations(settings.positionIterations));
    steps_++;
    for (Rigidbody2D* rb : bodies_) {
        // Without this the body would fly on at the speed of the move. Whatever the step did to
        // that velocity is overwritten.
        if (rb->restoreVelocity_) rb->body_->SetLinearVelocity(rb->savedVelocity_);
        if (rb->restoreAngular_) rb->body_->SetAngularVelocity(rb->savedAngular_);
        rb->restoreVelocity_ = rb->restoreAngular_ = false;
    }
    // Comes right after the step, because the reaction forces it reads are those of the step just
    // solved.
    BreakJoints(dt);
    uint64_t beforeWriteBack = Transform::LatestRevision();
    WriteBack();
    // If nothing else had moved a transform since Sync, the write-back's own changes count as seen
    // and the next Sync can skip the collider pass. Otherwise the old mark stays, so the foreign
    // move is still picked up.
    if (syncedTransforms_ == beforeWriteBack) syncedTransforms_ = Transform::LatestRevision();
    OverlapPass();
    // Comes last, so transforms already show the new poses and the pairs of OverlapPass are
    // included.
    contacts_.Deliver();
}

void PhysicsSystem::WriteBack() {
    auto apply = [](Rigidbody2D* rb) {
        b2Body* body = rb->body_;
        Transform* t = rb->transform();
        Vec3 pos = t->position();
        b2Vec2 p = body->GetPosition();
        // Written only on a real difference, so a body that stays put does not raise the transform
        // revision. The object's z is kept, as are the other two angles below.
        if (p.x != pos.x || p.y != pos.y) t->SetPosition({p.x, p.y, pos.z});
        float degrees = body->GetAngle() * RAD2DEG;
        Vec3 e = t->eulerAngles();
        if (degrees != e.z) t->SetEulerAngles({e.x, e.y, degrees});
        // Marks the change as the system's own, for the body and for colliders on the same object.
        // Colliders on child objects keep their old revision and are compared again when the
        // collider pass runs.
        rb->revision_ = t->WorldRevision();
        for (Collider2D* c : rb->attached_)
            if (c->gameObject() == rb->gameObject()) c->revision_ = rb->revision_;
    };
    // Nested bodies go after the bodies above them, so their world pose is not moved again.
    std::vector<std::pair<int, Rigidbody2D*>> nested;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (body->GetType() == b2_staticBody || !body->IsEnabled() || !body->IsAwake()) continue;
        // A body with another one above it has to wait, since moving the parent's transform
        // carries it along. Depth counts its ancestors: 1 below a root object, 2 one level further
        // down.
        if (GameObject* parent = rb->gameObject()->parent(); parent && FindBody(parent)) {
            int depth = 0;
            for (GameObject* o = parent; o; o = o->parent()) depth++;
            nested.emplace_back(depth, rb);
        } else {
            apply(rb);
        }
    }
    std::stable_sort(nested.begin(), nested.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, rb] : nested) apply(rb);
}

// Reaction forces are impulses divided by the step, hence the inverse of dt. A joint breaks only
// above its limit: with breakForce_ at 100 a force of 100 holds and 120 breaks it. Joints with
// both limits infinite are skipped.
void PhysicsSystem::BreakJoints(float dt) {
    float inv = 1.0f / dt;
    for (Joint2D* j : joints_) {
        if (!j->joint_ || (std::isinf(j->breakForce_) && std::isinf(j->breakTorque_))) continue;
        float force = j->joint_->GetReactionForce(inv).Length();
        float torque = std::fabs(j->joint_->GetReactionTorque(inv));
        if (force <= j->breakForce_ && torque <= j->breakTorque_) continue;
        DestroyJoint(j);
        // Keeps SyncJoint from building the joint again, as it otherwise would for any registered
        // joint whose joint_ is null.
        j->broken_ = true;
        j->world()->Destroy(j);
    }
}

// Gathers the pairs that overlap now and compares them with those of the last step in overlaps_:
// pairs that vanished are ended first, then new ones begin, and pairs in both lists report
// nothing.
void PhysicsSystem::OverlapPass() {
    // Box2D pairs nothing unless one body is dynamic; triggers between kinematic and static (or
    // two kinematic) bodies are found here, once per step, and reported like Box2D's.
    std::vector<Overlap> now;
    const PhysicsSettings& settings = PhysicsSettings::Get();
    for (Rigidbody2D* rb : bodies_) {
        if (rb->type_ != RigidbodyType2D::Kinematic || !rb->body_->IsEnabled()) continue;
        for (Collider2D* c : rb->attached_) {
            for (b2Fixture* f : c->fixtures_) {
                QueryBox(world_, f->GetAABB(0), [&](b2Fixture* g) {
                    b2Body* gb = g->GetBody();
                    Collider2D* other = Collider2D::FromFixture(g);
                    // Pairs with a dynamic body are left to Box2D, which would otherwise report
                    // them a second time, and a body does not overlap itself.
                    if (!other || gb == f->GetBody() || gb->GetType() == b2_dynamicBody) return true;
                    if (!f->IsSensor() && !g->IsSensor()) return true;
                    // Two kinematic bodies meet from both sides; count the pair once.
                    if (gb->GetType() == b2_kinematicBody && other->serial() < c->serial()) return true;
                    // Box2D's contact filter is not consulted for a box query, so the layer matrix
                    // is applied by hand.
                    if (!settings.LayersCollide(c->layer_, other->layer_)) return true;
                    if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                                      gb->GetTransform()))
                        now.push_back({f, g});
                    return true;
                });
            }
        }
    }
    // Found by key both ways, in the order of each list.
    struct OverlapHash {
        // The hash depends on the order of a and b. That works because the scan puts the kinematic
        // side first, or the lower serial when both are kinematic, so a lasting pair gives the
        // same key in the next step.
        size_t operator()(const Overlap& o) const {
            return std::hash<const void*>()(o.a) * 31 ^ std::hash<const void*>()(o.b);
        }
    };
    std::unordered_set<Overlap, OverlapHash> before(overlaps_.begin(), overlaps_.end()), after(now.begin(), now.end());
    for (const Overlap& o : overlaps_)
        if (!after.count(o)) contacts_.EndOverlap(Collider2D::FromFixture(o.a), Collider2D::FromFixture(o.b));
    for (const Overlap& o : now)
        if (!before.count(o)) contacts_.BeginOverlap(Collider2D::FromFixture(o.a), Collider2D::FromFixture(o.b));
    overlaps_ = std::move(now);
}

// ---------------------------------------------------------------- Box2D callbacks

void PhysicsSystem::BeginContact(b2Contact* contact) {
    // Called while Box2D is stepping and its world is locked against changes, so the contact is
    // only passed on here; Step calls Deliver once the world is free again.
    contacts_.Begin(contact);
}
void PhysicsSystem::EndContact(b2Contact* contact) {
    // Can also come outside a step, when a fixture or body is destroyed while it touches another.
    contacts_.End(contact);
}
void PhysicsSystem::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    contacts_.PostSolve(contact, impulse);
}

// Box2D asks this when it forms a pair or has been told to filter it again, not on each step.
// Hence the Refilter calls after a change of layer or settings. Fixtures without a collider never
// touch anything.
bool PhysicsSystem::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider2D* ca = Collider2D::FromFixture(a);
    const Collider2D* cb = Collider2D::FromFixture(b);
    if (!ca || !cb) return false;
    return PhysicsSettings::Get().LayersCollide(ca->layer_, cb->layer_);
}

// ---------------------------------------------------------------- queries

std::vector<Collider2D*> PhysicsSystem::OverlapPointAll(Vec2 point, uint32_t mask) {
    Sync();
    std::vector<Collider2D*> out;
    bool triggers = PhysicsSettings::Get().queriesHitTriggers;
    b2Vec2 p = B(point);
    // The tiny box only collects candidates; TestPoint decides. Edges and chains have no inside,
    // so a point never hits them.
    b2AABB box{p - b2Vec2(1e-4f, 1e-4f), p + b2Vec2(1e-4f, 1e-4f)};
    QueryBox(world_, box, [&](b2Fixture* f) {
        Collider2D* c = Collider2D::FromFixture(f);
        if (c && (triggers || !f->IsSensor()) && InMask(c, mask) && f->TestPoint(p)) out.push_back(c);
        return true;
    });
    SortBySerial(out);
    return out;
}

namespace {
// The shape is already given in world coordinates, hence the identity transform. Callers must have
// run Sync, as this function does not.
template <class S>
std::vector<Collider2D*> OverlapShape(b2World& world, const S& shape, uint32_t mask) {
    std::vector<Collider2D*> out;
    bool triggers = PhysicsSettings::Get().queriesHitTriggers;
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    QueryBox(world, box, [&](b2Fixture* f) {
        Collider2D* c = Collider2D::FromFixture(f);
        if (!c || (!triggers && f->IsSensor()) || !InMask(c, mask)) return true;
        // One overlapping child is enough, so the loop stops there and the collider is listed once
        // for this fixture.
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            if (b2TestOverlap(&shape, 0, f->GetShape(), i, identity, f->GetBody()->GetTransform())) {
                out.push_back(c);
                break;
            }
        }
        return true;
    });
    SortBySerial(out);
    return out;
}
}  // namespace

std::vector<Collider2D*> PhysicsSystem::OverlapCircleAll(Vec2 center, float radius, uint32_t mask) {
    // A circle of no size becomes a point query, which does its own Sync.
    if (radius <= 0) return OverlapPointAll(center, mask);
    Sync();
    b2CircleShape circle;
    circle.m_p = B(center);
    circle.m_radius = radius;
    return OverlapShape(world_, circle, mask);
}

std::vector<Collider2D*> PhysicsSystem::OverlapBoxAll(Vec2 center, Vec2 size, float angle, uint32_t mask) {
    if (size.x <= 0 && size.y <= 0) return OverlapPointAll(center, mask);
    Sync();
    b2PolygonShape box;
    // Box2D takes half sizes: (4, 2) gives 2 and 1. A negative side counts by its length, and a
    // side of zero becomes a sliver, because a polygon needs some area.
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f), B(center),
                 angle * DEG2RAD);
    return OverlapShape(world_, box, mask);
}

// Returns at most one hit per collider, nearest first. Each path runs Sync, either directly or
// through OverlapPointAll.
std::vector<RaycastHit2D> PhysicsSystem::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
    std::vector<RaycastHit2D> hits;
    auto hitOf = [](Collider2D* c, Vec2 point, Vec2 normal, float d, float fraction) {
        RaycastHit2D h;
        h.collider = c;
        h.rigidbody = c->attachedRigidbody();
        h.transform = c->transform();
        h.point = point;
        h.normal = normal;
        h.distance = d;
        h.fraction = fraction;
        return h;
    };
    float length = direction.Length();
    // Box2D asserts on a ray of no length: that is a question about the origin point.
    if (length < 1e-6f || !(distance > 1e-6f)) {
        for (Collider2D* c : OverlapPointAll(origin, mask)) hits.push_back(hitOf(c, origin, {}, 0, 0));
        return hits;
    }
    Vec2 dir = direction / length;
    // An infinite distance is cut to 1e6, so the end point of the ray stays finite.
    float reach = std::min(distance, 1e6f);
    // Box2D does not report a solid shape that the ray starts inside, so such colliders are added
    // by a point query, with a normal facing back along the ray.
    if (PhysicsSettings::Get().queriesStartInColliders)
        for (Collider2D* c : OverlapPointAll(origin, mask)) hits.push_back(hitOf(c, origin, -dir, 0, 0));
    else
        Sync();
    bool triggers = PhysicsSettings::Get().queriesHitTriggers;
    RayQuery cast([&](b2Fixture* f, b2Vec2 p, b2Vec2 n, float fraction) {
        Collider2D* c = Collider2D::FromFixture(f);
        if (!c || (!triggers && f->IsSensor()) || !InMask(c, mask)) return;
        // The fraction is relative to the ray actually cast: 0.25 of a reach of 20 is a distance
        // of 5.
        hits.push_back(hitOf(c, {p.x, p.y}, {n.x, n.y}, fraction * reach, fraction));
    });
    world_.RayCast(&cast, B(origin), B(origin + dir * reach));
    // Box2D reports hits in no particular order. Equal distances are settled by serial, so the
    // result is repeatable.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->serial() < y.collider->serial();
    });
    // One hit per collider: its nearest.
    std::vector<RaycastHit2D> unique;
    // The list is sorted by now, so the first hit seen of a collider is its nearest.
    for (const RaycastHit2D& h : hits)
        if (std::none_of(unique.begin(), unique.end(), [&](const RaycastHit2D& u) { return u.collider == h.collider; }))
            unique.push_back(h);
    return unique;
}

// ---------------------------------------------------------------- frame hooks

void PhysicsSystem::OnInput(World& world) {
    if (Input::GetKeyDown(SDLK_F3)) debugDraw = !debugDraw;
    // On the render system's list only within this frame, so it never outlives either side.
    if (debugDraw && !debugShownBy_) {
        if ((debugShownBy_ = world.GetSystem<RenderSystem>())) debugShownBy_->AddScreenLayer(debug_.get());
    }
    // Pointer picking must see colliders where this frame's transforms put them, not where the
    // last step left them.
    Sync();
    pointer_->Update(*this);
}

// Undoes the AddScreenLayer of OnInput, which adds the layer again next frame while debugDraw is
// on.
void PhysicsSystem::OnFrameEnd(World&) {
    if (debugShownBy_) debugShownBy_->RemoveScreenLayer(debug_.get());
    debugShownBy_ = nullptr;
}

}  // namespace eng

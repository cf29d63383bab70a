/*
 * Holds what the 2D colliders share and links them to their Box2D fixtures. Friction, bounciness
 * and density go straight to the existing fixtures, while the offset, the trigger flag and a
 * derived class's own parameters only mark the shape for a rebuild. OnEnable registers the
 * collider with the world's PhysicsSystem; OverlapPoint and bounds sync that system before they
 * read fixtures.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include "engine/data/ClassBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

namespace {
// Counts up from 1, so a lower serial means an earlier collider; ContactTracker orders its pair
// keys by it.
uint64_t NextSerial() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Collider2D::Collider2D() : serial_(NextSerial()) {}

Collider2D::~Collider2D() {
    // Normally OnDisable has already unregistered; this covers a collider freed while live.
    if (registered_ && system_) system_->Unregister(this, false);
}

void Collider2D::OnEnable() {
    system_ = PhysicsSystem::Of(world());
    system_->Register(this);
}

void Collider2D::OnDisable() {
    if (system_) system_->Unregister(this, true);
}

// The collider's own flag says what to rebuild, the system's flag that there is something to
// rebuild. An unregistered collider keeps only its own.
void Collider2D::MarkShapeDirty() {
    shapeDirty_ = true;
    if (registered_ && system_) system_->collidersDirty_ = true;
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    MarkShapeDirty();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = physics_limits::Clamp(offset, Coordinates());
    MarkShapeDirty();
}

void Collider2D::SetFriction(float friction) {
    friction_ = physics_limits::Clamp(friction, physics_limits::FRICTION);
    // Box2D mixes friction when a contact is made, so contacts that already exist keep their old
    // value.
    for (b2Fixture* f : fixtures_) f->SetFriction(friction_);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = physics_limits::Clamp(bounciness, physics_limits::BOUNCINESS);
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness_);
}

void Collider2D::SetDensity(float density) {
    density_ = physics_limits::Clamp(density, physics_limits::DENSITY);
    for (b2Fixture* f : fixtures_) f->SetDensity(density_);
    // Box2D does not recompute a body's mass when a fixture's density changes, so the body is told
    // to.
    if (attached_) attached_->massDirty_ = true;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!registered_) return false;
    // A sync may replace the fixtures, so it has to come before the loop over them.
    system_->Sync();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({point.x, point.y})) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return registered_ && other && system_->contacts().IsTouching(this, other);
}

bool Collider2D::IsTouchingLayers(uint32_t layerMask) const {
    return registered_ && system_->contacts().IsTouchingLayers(this, layerMask);
}

Bounds2D Collider2D::bounds() const {
    if (registered_) system_->Sync();
    Vec2 p = transform()->position().xy();
    if (fixtures_.empty() || !body_) return {p, p};
    // The shapes' own boxes, without the fixtures' margin nor the skin Box2D puts around
    // polygons and edges.
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    // The first part replaces the zero box instead of joining it: a part spanning 2 to 3 would
    // otherwise give 0 to 3.
    bool first = true;
    for (b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        for (int i = 0; i < shape->GetChildCount(); ++i) {
            b2AABB part;
            shape->ComputeAABB(&part, body_->GetTransform(), i);
            // A circle's m_radius is its real size and stays in. For the other shapes it is the
            // skin that ComputeAABB added on each side: with 0.01, a box from -0.51 to 0.51 goes
            // back to -0.5 to 0.5.
            if (shape->GetType() != b2Shape::e_circle) {
                b2Vec2 skin(shape->m_radius, shape->m_radius);
                part.lowerBound += skin;
                part.upperBound -= skin;
            }
            if (first)
                box = part;
            else
                box.Combine(part);
            first = false;
        }
    }
    return {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

bool Collider2D::AddPolygon(const std::vector<b2Vec2>& points, std::vector<Shape>& out) {
    // Box2D asserts on a polygon it cannot wrap in a hull with area: such a part is skipped.
    if (!physics_limits::PolygonFitsBox2D(points.data(), static_cast<int>(points.size()))) return false;
    b2PolygonShape poly;
    poly.Set(points.data(), static_cast<int32>(points.size()));
    out.emplace_back(poly);
    return true;
}

void Collider2D::Bind(ClassBuilder<Collider2D>& b) {
    b.Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
        .Property("offset", &Collider2D::offset, &Collider2D::SetOffset, Coordinates())
        .Property("friction", &Collider2D::friction, &Collider2D::SetFriction, physics_limits::FRICTION)
        .Property("bounciness", &Collider2D::bounciness, &Collider2D::SetBounciness, physics_limits::BOUNCINESS)
        .Property("density", &Collider2D::density, &Collider2D::SetDensity, physics_limits::DENSITY)
        .Method("SetIsTrigger", &Collider2D::SetIsTrigger);
}

}  // namespace eng

#pragma once
// The base of every 2D collider: the shape's offset, the trigger flag, friction, bounciness and
// density, and the link to the Box2D fixtures built from it. A collider is attached to the
// nearest enabled Rigidbody2D on its object or a parent; without one its shapes are static, built
// where the object's transform puts them (and built again when it moves). Shapes are built lazily, before the next step or
// query, in the frame of the body, so scaling the object (or a parent) rebuilds them.
//
// Setters mark the collider for a rebuild; shape parameters are not applied mid-step.

#include <box2d/box2d.h>

#include <cstdint>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

template <class T>
class ClassBuilder;

class Rigidbody2D;
class PhysicsSystem;

/// World-space axis-aligned box.
struct Bounds2D {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

class Collider2D : public Component {
    ENG_CLASS(Collider2D)

public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Shape centre in the object's local space.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    /// Mass per unit area, used when the body computes its mass from its colliders.
    float density() const { return density_; }
    void SetDensity(float density);

    /// The body the collider moves with, or nullptr when it is static on its own.
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    /// Whether the world point lies inside the collider.
    bool OverlapPoint(Vec2 point) const;
    /// Whether the two colliders touched (or overlapped, for triggers) in the last step.
    bool IsTouching(const Collider2D* other) const;
    /// Whether the collider touched any collider on a layer of the mask in the last step.
    bool IsTouchingLayers(uint32_t layerMask = 0xFFFFFFFFu) const;
    /// The world bounds of the built shapes (a zero box at the object's position when none).
    Bounds2D bounds() const;
    /// How many convex parts the collider was built from (0 until the first sync).
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }
    /// Creation order, used to order query hits deterministically.
    uint64_t serial() const { return serial_; }
    /// The Box2D fixtures (for debug drawing and tests); valid until the next sync.
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    /// The collider a Box2D fixture was built from, or nullptr.
    static Collider2D* FromFixture(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

    void OnEnable() override;
    void OnDisable() override;

    using Shape = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<Collider2D>& b);

protected:
    /// Appends the collider's convex parts; toBody maps the object's local space into the
    /// body's frame (it carries the object's scale and any offset from the body).
    virtual void BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const = 0;
    /// Call when a shape parameter changed.
    void MarkShapeDirty();
    /// Appends a polygon part when it is not degenerate for Box2D; false when it was skipped.
    static bool AddPolygon(const std::vector<b2Vec2>& points, std::vector<Shape>& out);

private:
    friend class PhysicsSystem;
    friend class Rigidbody2D;

    PhysicsSystem* system_ = nullptr;
    bool registered_ = false;
    bool shapeDirty_ = true;
    bool attachDirty_ = true;
    bool isTrigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
    uint64_t serial_;
    Rigidbody2D* attached_ = nullptr;
    b2Body* body_ = nullptr;  // the body its fixtures are on (the system's shared static one without a body)
    std::vector<b2Fixture*> fixtures_;
    Affine2 toBody_;         // the matrix the fixtures were built with
    uint64_t revision_ = 0;  // the transform's world revision last seen
    int layer_ = 0;          // the layer the contacts were filtered with
};

}  // namespace eng

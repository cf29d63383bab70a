#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the world values
// derived from them. Rotations are Euler angles in degrees; drawing uses the projection of the
// 3D rotation onto the screen plane, so a rotation of 180 about y mirrors a sprite. World
// matrices are 2D affine, so a zero z scale is harmless.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Transform final : public Component {
    ENG_CLASS(Transform)

public:
    // Writing the value a transform already has changes nothing: no revision, no resync.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        if (p != localPosition_) localPosition_ = p, Touch();
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) {
        if (e != localEuler_) localEuler_ = e, Touch();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (s != localScale_) localScale_ = s, Touch();
    }

    /// World position (z is depth: parent z plus local z times the parent's z scale).
    Vec3 position() const { return parent_ ? WorldPosition() : localPosition_; }
    void SetPosition(Vec3 world) {
        if (parent_) {
            SetWorldPosition(world);
        } else {
            SetLocalPosition(world);
        }
    }
    /// World Euler angles: the local angles summed along the parents.
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    /// World z angle in degrees.
    float angle() const { return eulerAngles().z; }
    /// The product of the scales along the parents.
    Vec3 lossyScale() const;

    /// This object's local matrix, and the matrix from its local space to the world.
    Affine2 LocalMatrix() const;
    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
    Vec2 TransformVector(Vec2 local) const { return LocalToWorld().ApplyVector(local); }
    /// The local x and y axes in the world, unit length.
    Vec2 right() const { return TransformVector({1, 0}).Normalized(); }
    Vec2 up() const { return TransformVector({0, 1}).Normalized(); }

    // --- the hierarchy, as seen from the transform ---
    Transform* parent() const { return parent_; }
    /// Re-parents; worldPositionStays keeps the world pose, otherwise the local values stay.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by path ("Arm/Hand"), or nullptr.
    Transform* Find(std::string_view path) const;

    /// Grows whenever this transform or one of its parents changes (for caches such as physics).
    uint64_t WorldRevision() const;
    /// The revision of the latest change to any transform: caches that saw it are up to date.
    static uint64_t LatestRevision() { return latestRevision_; }

private:
    friend class GameObject;
    friend class World;
    void Touch() { revision_ = ++latestRevision_; }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 world);
    static inline uint64_t latestRevision_ = 0;
    // What a position's read and write touch comes first, within one cache line.
    Transform* parent_ = nullptr;  // the parent object's transform, kept by the hierarchy
    uint64_t revision_ = 0;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace eng

#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

Affine2 Transform::LocalMatrix() const {
    // The screen-plane block of the rotation Ry * Rx * Rz, times the x and y scale.
    // Most objects turn about z only: skip the x and y terms then.
    float cx = 1, sx = 0, cy = 1, sy = 0;
    if (localEuler_.x != 0) cx = std::cos(localEuler_.x * DEG2RAD), sx = std::sin(localEuler_.x * DEG2RAD);
    if (localEuler_.y != 0) cy = std::cos(localEuler_.y * DEG2RAD), sy = std::sin(localEuler_.y * DEG2RAD);
    float rz = localEuler_.z * DEG2RAD, cz = std::cos(rz), sz = std::sin(rz);
    float a = cy * cz + sy * sx * sz, c = -cy * sz + sy * sx * cz;
    float b = cx * sz, d = cx * cz;
    return {a * localScale_.x, b * localScale_.x, c * localScale_.y,
            d * localScale_.y, localPosition_.x,  localPosition_.y};
}

Affine2 Transform::LocalToWorld() const {
    Transform* p = parent();
    return p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::WorldPosition() const {
    // One walk up: x and y are the translation of the world matrix; z is each parent's z plus the
    // child's z times that parent's z scale.
    Affine2 m = LocalToWorld();
    float z = localPosition_.z;
    for (Transform* p = parent(); p; p = p->parent()) z = p->localPosition_.z + z * p->localScale_.z;
    return {m.tx, m.ty, z};
}

void Transform::SetWorldPosition(Vec3 world) {
    Transform* p = parent_;
    Vec2 xy = p->WorldToLocal().Apply(world.xy());
    float pz = p->lossyScale().z;
    float z = std::fabs(pz) > 1e-12f ? (world.z - p->position().z) / pz : localPosition_.z;
    SetLocalPosition({xy.x, xy.y, z});
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (Transform* p = parent(); p; p = p->parent()) e += p->localEuler_;
    return e;
}

void Transform::SetEulerAngles(Vec3 world) {
    Transform* p = parent();
    SetLocalEulerAngles(p ? world - p->eulerAngles() : world);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent())
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

uint64_t Transform::WorldRevision() const {
    uint64_t r = revision_;
    for (Transform* p = parent(); p; p = p->parent()) r = std::max(r, p->revision_);
    return r;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject()->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return gameObject()->childCount();
}

Transform* Transform::GetChild(int index) const {
    GameObject* c = gameObject()->GetChild(index);
    return c ? c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return gameObject()->GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    gameObject()->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    gameObject()->SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* o = gameObject()->Find(path);
    return o ? o->transform() : nullptr;
}

}  // namespace eng

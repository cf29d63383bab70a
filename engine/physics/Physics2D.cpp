/*
 * A stateless front for physics queries and settings. Queries go to the current PhysicsSystem and
 * come back empty when there is none. The single-result forms run the full query and take its
 * first element, so they cost as much as the full one and rely on its order. Gravity and layer
 * rules live in the shared PhysicsSettings, so they work without a world.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"

namespace eng {

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    PhysicsSystem* p = PhysicsSystem::Current();
    return p ? p->RaycastAll(origin, direction, distance, layerMask) : std::vector<RaycastHit2D>{};
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    // Null can mean that nothing was found or that no physics system is current; the caller cannot
    // tell the two apart.
    std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    PhysicsSystem* p = PhysicsSystem::Current();
    return p ? p->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask) {
    PhysicsSystem* p = PhysicsSystem::Current();
    return p ? p->OverlapCircleAll(center, radius, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t layerMask) {
    std::vector<Collider2D*> all = OverlapBoxAll(center, size, angle, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, uint32_t layerMask) {
    PhysicsSystem* p = PhysicsSystem::Current();
    return p ? p->OverlapBoxAll(center, size, angle, layerMask) : std::vector<Collider2D*>{};
}

bool Physics2D::IsTouching(const Collider2D* a, const Collider2D* b) {
    return a && b && a->IsTouching(b);
}

Vec2 Physics2D::gravity() {
    return PhysicsSettings::Get().gravity;
}

void Physics2D::SetGravity(Vec2 gravity) {
    // The field is written directly, so Touch has to follow by hand; SetLayersCollide does that
    // itself.
    PhysicsSettings::Get().gravity = gravity;
    PhysicsSettings::Get().Touch();
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsSettings::Get().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    // An out-of-range layer reads as ignored, because LayersCollide answers false for it and the
    // negation makes that true.
    return !PhysicsSettings::Get().LayersCollide(layer1, layer2);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    return PhysicsSettings::Get().CollisionMask(layer);
}

}  // namespace eng

/*
 * Builds the Box2D pulley from the two wheel positions, the body anchors and the ratio, and lets
 * data set the wheels and the ratio.
 */
#include "engine/physics/PulleyJoint2D.h"

#include "engine/data/ClassBuilder.h"
#include "engine/physics/PhysicsLimits.h"

namespace eng {

b2Joint* PulleyJoint2D::Create(b2World& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
    if (a->GetType() == b2_staticBody) return nullptr;  // no connected body: nothing to balance against
    b2PulleyJointDef def;
    // Body a is the connected one, so its wheel is passed first.
    def.Initialize(a, b, {connectedGroundAnchor.x, connectedGroundAnchor.y}, {groundAnchor.x, groundAnchor.y}, anchorA,
                   anchorB, ratio);
    def.collideConnected = enableCollision();
    // Cast to Joint2D before it becomes an integer: it must be read back as that same type.
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(this));
    return world.CreateJoint(&def);
}

void PulleyJoint2D::Bind(ClassBuilder<PulleyJoint2D>& b) {
    b.Base<Joint2D>()
        .Field("groundAnchor", &PulleyJoint2D::groundAnchor, Coordinates())
        .Field("connectedGroundAnchor", &PulleyJoint2D::connectedGroundAnchor, Coordinates())
        .Field("ratio", &PulleyJoint2D::ratio, Range(0.05f, 20));
}

}  // namespace eng

/*
 * Makes the physics area known to the engine: its bodies, colliders, joints and trigger counter go
 * to the Registry, and the settings file goes to DataFile as a kind with its own checker and field
 * descriptions.
 */
#include "engine/physics/PhysicsClasses.h"

#include "engine/data/DataFile.h"
#include "engine/data/Registry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/PulleyJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SliderJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/TriggerCounter.h"
#include "engine/physics/WheelJoint2D.h"

namespace eng {

// One line per class; keep it a plain list.
void RegisterPhysicsClasses() {
    Registry::Register<Rigidbody2D>();
    Registry::Register<Collider2D>();
    Registry::Register<BoxCollider2D>();
    Registry::Register<CircleCollider2D>();
    Registry::Register<CapsuleCollider2D>();
    Registry::Register<PolygonCollider2D>();
    Registry::Register<EdgeCollider2D>();
    Registry::Register<Joint2D>();
    Registry::Register<HingeJoint2D>();
    Registry::Register<DistanceJoint2D>();
    Registry::Register<SpringJoint2D>();
    Registry::Register<FixedJoint2D>();
    Registry::Register<SliderJoint2D>();
    Registry::Register<WheelJoint2D>();
    Registry::Register<PulleyJoint2D>();
    Registry::Register<TriggerCounter>();
    // The match is on the exact string, so levels/physics.json is not taken as this kind. Check
    // works on a scratch object, so validating a file leaves the live settings alone. The range
    // texts come from the same FieldRange constants that PhysicsSettings::Apply tests against, so
    // changing a constant changes the check and its description together.
    DataFile::AddKind(
        {"physics settings",
         [](const std::string& rel) { return rel == "physics.json"; },
         &PhysicsSettings::Check,
         {},
         {"gravity: numbers " + physics_limits::GRAVITY.Describe(),
          "velocityIterations, positionIterations: whole numbers " + physics_limits::ITERATIONS.Describe()}});
}

}  // namespace eng

#include "engine/physics/PhysicsClasses.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PingPongMover.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SliderJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/TriggerCounter.h"
#include "engine/physics/WheelJoint2D.h"

namespace eng {

// One line per class; keep it a plain list.
void RegisterPhysicsClasses() {
    Registry::Register<Rigidbody2D>("Rigidbody2D");
    Registry::Register<Collider2D>("Collider2D");
    Registry::Register<BoxCollider2D>("BoxCollider2D");
    Registry::Register<CircleCollider2D>("CircleCollider2D");
    Registry::Register<CapsuleCollider2D>("CapsuleCollider2D");
    Registry::Register<PolygonCollider2D>("PolygonCollider2D");
    Registry::Register<EdgeCollider2D>("EdgeCollider2D");
    Registry::Register<Joint2D>("Joint2D");
    Registry::Register<HingeJoint2D>("HingeJoint2D");
    Registry::Register<DistanceJoint2D>("DistanceJoint2D");
    Registry::Register<SpringJoint2D>("SpringJoint2D");
    Registry::Register<FixedJoint2D>("FixedJoint2D");
    Registry::Register<SliderJoint2D>("SliderJoint2D");
    Registry::Register<WheelJoint2D>("WheelJoint2D");
    Registry::Register<PingPongMover>("PingPongMover");
    Registry::Register<TriggerCounter>("TriggerCounter");
}

}  // namespace eng

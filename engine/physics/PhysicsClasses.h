#pragma once
// The physics area's registration list: bodies, colliders, joints and their helpers.

namespace eng {

/// Registers the physics area's classes; again is harmless.
void RegisterPhysicsClasses();

}  // namespace eng

#pragma once
// The animation area's registration list: tweens set up in data, animators, skeletons.

namespace eng {

/// Registers the animation area's classes; again is harmless.
void RegisterAnimClasses();

}  // namespace eng

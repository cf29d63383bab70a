#include "engine/anim/AnimClasses.h"

#include "engine/anim/TweenAnimation.h"
#include "engine/data/Registry.h"

namespace eng {

// One line per class; keep it a plain list.
void RegisterAnimClasses() {
    Registry::Register<TweenAnimation>();
}

}  // namespace eng

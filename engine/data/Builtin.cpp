#include "engine/data/Builtin.h"

#include "engine/core/Transform.h"
#include "engine/data/Registry.h"

namespace eng {

// One line per class. Areas append their classes here; keep it a plain list.
void RegisterEngineClasses() {
    Registry::RegisterBuiltIn<Transform>("Transform");
}

}  // namespace eng

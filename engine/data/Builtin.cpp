/*
 * Makes Transform known to the registry and has template names in data resolved through
 * Template::Load.
 */
#include "engine/data/Builtin.h"

#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Registry.h"
#include "engine/data/Template.h"

namespace eng {

void RegisterDataClasses() {
    Registry::RegisterBuiltIn<Transform>();
    Assets::RegisterKind<Template>("template", &Template::Load);
}

}  // namespace eng

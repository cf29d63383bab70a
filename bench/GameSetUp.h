#pragma once
// What a benchmark that plays the game's own content sets up once, as the program does: the
// registries and the physics settings, with the log quiet.

#include "engine/classes/EngineClasses.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/registry.h"

namespace bench {

inline void SetUpGameOnce() {
    static bool done = [] {
        eng::log::SetEcho(false);
        eng::RegisterEngineClasses();
        game::RegisterGameClasses();
        eng::PhysicsSettings::Get().Load(eng::Resources::ContentDir() + "/physics.json");
        return true;
    }();
    (void)done;
}

}  // namespace bench

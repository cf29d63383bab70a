#pragma once
// The registration list of the game's component classes (game/registry.cpp).

namespace game {

/// Registers every game component class; call after eng::RegisterEngineClasses(). Calling it
/// again does nothing new.
void RegisterGameClasses();

}  // namespace game

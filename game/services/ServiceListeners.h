#pragma once
// How the advertising services answer what the game core announces.

namespace game {

/// Subscribes the services root to the core's events; once per process.
void ListenServices();

}  // namespace game

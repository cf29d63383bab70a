#pragma once
// How the camera rig and the effects answer what the game core announces.

namespace game {

/// Subscribes the camera rig and the effect manager to the core's events; once per process.
void ListenEffects();

}  // namespace game

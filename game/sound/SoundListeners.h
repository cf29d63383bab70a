#pragma once
// How the sound answers what the game core announces.

namespace game {

/// Subscribes the sound manager to the core's events; once per process.
void ListenSound();

}  // namespace game

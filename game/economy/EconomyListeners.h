#pragma once
// How the coins and the economy's panels answer what the game core announces.

namespace game {

/// Subscribes the economy to the core's events; once per process.
void ListenEconomy();

}  // namespace game

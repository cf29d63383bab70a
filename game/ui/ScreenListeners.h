#pragma once
// How the screens answer what the game core announces: the HUD follows the level, the result,
// continue and end panels open when the flow reaches them, the lists open when a level is left.

namespace game {

/// Subscribes the screens to the core's events; once per process.
void ListenScreens();

}  // namespace game

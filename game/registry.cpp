// The game's component classes, registered in one explicit list. Add one line per class, under
// the folder it lives in:
//     eng::Registry::Register<DragController>();   // the class names itself with ENG_CLASS
// Classes whose Bind names a base (Base<IGame>()) need that base registered first.
#include "game/registry.h"

#include "engine/data/Registry.h"

namespace game {

void RegisterGameClasses() {
    // game/core

    // game/ui

    // game/economy

    // game/services

    // game/mechanics

    // game/modes

    // game/minigames

    // game/levels
}

}  // namespace game

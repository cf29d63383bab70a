// The game's component classes, registered in one explicit list. Add one line per class:
//     eng::Registry::Register<DragController>("DragController");
// Classes whose Bind names a base (Base<IGame>()) need that base registered too.
#include "game/registry.h"

#include "engine/data/Registry.h"

namespace game {

void RegisterGameClasses() {}

}  // namespace game

// Compiled as a source of game/core: the home screen lies above core, so this must not compile.
#include "game/ui/Home.h"

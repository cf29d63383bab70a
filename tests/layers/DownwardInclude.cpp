// Compiled as a source of game/ui: core lies below, so this compiles.
#include "game/core/Play.h"

int LayerProbePlayLevel() {
    return game::Play::Current().level;
}

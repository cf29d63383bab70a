/*
 * Translates between the 32 layer numbers and their names through one fixed table, in which a
 * name's position is its layer number. Both lookups read that table, so moving an entry changes
 * their answers and the bits GetMask sets through NameToLayer. Neither reports an error: a number
 * without a name gives empty text, and an unknown name gives -1.
 */
#include "engine/core/Layers.h"

namespace eng {

// Built on the first call and shared by reference afterwards. The views point at string literals,
// so they stay valid for the whole run. The header's constants must agree with the positions here:
// "UI" at 5, "IsSet" at 13.
const std::array<std::string_view, Layers::COUNT>& Layers::Names() {
    // Layers 0 to 5 follow the engine the game was designed on; 8, 9, 13 and 15 are the game's
    // own (shot balls, screen walls, placed objects, rope segments), 16 to 18 the covers an eraser
    // rubs away (fog, snow, chalk); name others as levels need them.
    static const std::array<std::string_view, COUNT> names = {"Default",
                                                              "TransparentFX",
                                                              "Ignore Raycast",
                                                              "",
                                                              "Water",
                                                              "UI",
                                                              "",
                                                              "",
                                                              "Ball",
                                                              "Wall",
                                                              "",
                                                              "",
                                                              "",
                                                              "IsSet",
                                                              "",
                                                              "Rope",
                                                              "Fog",
                                                              "Snow",
                                                              "Chalk",
                                                              "",
                                                              "",
                                                              "",
                                                              "",
                                                              "",
                                                              "",
                                                              "",
                                                              "",
                                                              "",
                                                              "",
                                                              "",
                                                              "",
                                                              ""};
    return names;
}

std::string_view Layers::LayerToName(int layer) {
    // Layer 3 (unnamed) and layer 40 (out of range) both come back empty, so a caller can't tell
    // them apart.
    if (layer < 0 || layer >= COUNT) return {};
    return Names()[layer];
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty text, so without this check an empty name would match layer 3, the
    // first of them.
    if (name.empty()) return -1;
    // The match is exact, including case: "Wall" gives 9, "wall" gives -1.
    for (int i = 0; i < COUNT; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

}  // namespace eng

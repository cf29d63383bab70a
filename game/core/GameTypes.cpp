/*
 * Translates modes and sound effects to their names, and a mode name back to its mode, through
 * arrays indexed by enumeration value. The same arrays feed RegisterGameEnums, so lookups and data
 * share one spelling. Each array must keep the order of its enumeration, because position is the
 * only link between a name and its value.
 */
#include "game/core/GameTypes.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/data/Enums.h"

namespace game {
namespace {

// Also the folder part of LevelManager's template paths, so renaming an entry changes where the
// levels of that mode are looked for.
constexpr std::array<std::string_view, MODE_COUNT> MODE_KEY_NAMES = {"ReverOroz", "emoji", "question", "iqPack"};

constexpr std::array<std::string_view, 19> HINT_NAMES = {
    "Text",           "SwipeToMove", "SwipeToRotate", "Sushi",   "BouncyDog", "BouncyPad", "Flag",
    "Image",          "Other",       "SwipeToErase",  "NoHint",  "DragTo",    "DragToFit", "Draw",
    "TapToFillColor", "DragToMove2", "FindPicture",   "ParkCar", "Find"};

// A surplus entry does not compile, but a missing one does: it shifts the later names and leaves
// an empty one at the end.
constexpr std::array<std::string_view, 39> SFX_NAMES = {
    "clickSFX",      "theme",       "popUpOpen", "popUpClose",  "backhome",    "nextLevel",
    "openGame",      "restart",     "endgame",   "endgamefail", "firework",    "clap",
    "purchase",      "win1",        "win2",      "lose1",       "lose2",       "pinBlock",
    "lavaAppear",    "dragpin",     "menutheme", "smoke",       "slice",       "drop",
    "bodydropchest", "switchpad",   "ice",       "trap",        "waterStream", "clickAnswer",
    "trueAnswer",    "falseAnswer", "popup2",    "timer",       "homeClick",   "rewind",
    "timerContinue", "drawSfx",     "eat"};

// The index becomes the value: "NoHint" stands at index 10 of HINT_NAMES and so is paired with
// HintType 10.
template <class E, size_t N>
std::vector<std::pair<std::string, E>> NameTable(const std::array<std::string_view, N>& names) {
    std::vector<std::pair<std::string, E>> out;
    for (size_t i = 0; i < N; ++i) out.emplace_back(std::string(names[i]), static_cast<E>(i));
    return out;
}

}  // namespace

std::string_view ModeName(GameMode mode) {
    int i = static_cast<int>(mode);
    return IsMode(i) ? MODE_KEY_NAMES[i] : std::string_view();
}

std::optional<GameMode> ModeFromName(std::string_view name) {
    for (int i = 0; i < MODE_COUNT; ++i)
        if (MODE_KEY_NAMES[i] == name) return static_cast<GameMode>(i);
    return std::nullopt;
}

std::string_view SfxName(SFX sfx) {
    // A negative value turns into a huge size_t here, so the single comparison below rejects both
    // ends of the range.
    size_t i = static_cast<size_t>(sfx);
    return i < SFX_NAMES.size() ? SFX_NAMES[i] : std::string_view();
}

void RegisterGameEnums() {
    eng::Enums::Register<GameMode>("GameMode", NameTable<GameMode>(MODE_KEY_NAMES));
    eng::Enums::Register<HintType>("HintType", NameTable<HintType>(HINT_NAMES));
    eng::Enums::Register<SFX>("SFX", NameTable<SFX>(SFX_NAMES));
}

}  // namespace game

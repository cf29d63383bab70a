#pragma once
// The small value types every subsystem of the game shares: the game modes, the hint
// presentations and the named sound effects. Where a mode appears in a preferences key or a
// resource path it is written as its name ("ReverOroz"), never as its number.

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The game modes; level numbers start at 1 in every mode.
enum class GameMode { ReverOroz = 0, emoji = 1, question = 2, iqPack = 3 };

/// Number of game modes (the values 0 .. MODE_COUNT - 1).
inline constexpr int MODE_COUNT = 4;

/// "ReverOroz", "emoji", "question", "iqPack"; "" for a value outside the enumeration.
std::string_view ModeName(GameMode mode);
/// The mode of that exact (case-sensitive) name, or nothing.
std::optional<GameMode> ModeFromName(std::string_view name);
/// True for 0 .. MODE_COUNT - 1.
inline bool IsMode(int value) {
    return value >= 0 && value < MODE_COUNT;
}

/// How a level's hint is presented.
enum class HintType {
    Text = 0,
    SwipeToMove = 1,
    SwipeToRotate = 2,
    Sushi = 3,
    BouncyDog = 4,
    BouncyPad = 5,
    Flag = 6,
    Image = 7,
    Other = 8,
    SwipeToErase = 9,
    NoHint = 10,
    DragTo = 11,
    DragToFit = 12,
    Draw = 13,
    TapToFillColor = 14,
    DragToMove2 = 15,
    FindPicture = 16,
    ParkCar = 17,
    Find = 18
};

/// The named sound effects of the sound set.
enum class SFX {
    clickSFX = 0,
    theme = 1,
    popUpOpen = 2,
    popUpClose = 3,
    backhome = 4,
    nextLevel = 5,
    openGame = 6,
    restart = 7,
    endgame = 8,
    endgamefail = 9,
    firework = 10,
    clap = 11,
    purchase = 12,
    win1 = 13,
    win2 = 14,
    lose1 = 15,
    lose2 = 16,
    pinBlock = 17,
    lavaAppear = 18,
    dragpin = 19,
    menutheme = 20,
    smoke = 21,
    slice = 22,
    drop = 23,
    bodydropchest = 24,
    switchpad = 25,
    ice = 26,
    trap = 27,
    waterStream = 28,
    clickAnswer = 29,
    trueAnswer = 30,
    falseAnswer = 31,
    popup2 = 32,
    timer = 33,
    homeClick = 34,
    rewind = 35,
    timerContinue = 36,
    drawSfx = 37,
    eat = 38
};

/// The name of an effect ("theme"), for logs; "" outside the enumeration.
std::string_view SfxName(SFX sfx);

/// Registers the names of these enumerations so data can set them by name ("hintType": "NoHint").
void RegisterGameEnums();

}  // namespace game

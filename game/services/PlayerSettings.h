#pragma once
// The comfort switches of the settings: reduce motion (camera shakes, fireworks and screen-wide
// flashes off; a level's own motions stay) and larger text (every interface text a step larger
// wherever it still fits its box). Both are stored; Apply puts the stored ones in force at start.

namespace game {

class PlayerSettings {
public:
    /// How much larger "larger text" draws a text (as far as its box allows).
    static constexpr float LARGER_TEXT_STEP = 1.2f;

    static bool ReduceMotion();
    static void SetReduceMotion(bool on);
    static bool LargerText();
    static void SetLargerText(bool on);
    static void Apply();
};

}  // namespace game

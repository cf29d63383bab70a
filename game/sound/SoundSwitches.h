#pragma once
// The player's sound, music and vibration switches, as every panel that offers them flips them:
// the stored setting and what the sound manager does about it (effects stop at once, the music
// pauses and resumes).

namespace game {

/// Each flips its stored switch and returns the new state (true: on).
bool ToggleSound();
bool ToggleMusic();
bool ToggleVibration();

}  // namespace game

#pragma once
// --render-sounds DIR: every clip of the game's sound set written as DIR/NAME.wav (16-bit mono,
// 44.1 kHz), and DIR/sounds.png, a sheet of their waveforms with their names and lengths, for
// listening and looking at sounds on a machine without speakers. Prints one line a clip and
// "sounds: N clips"; exit 1 when the set cannot be read or a file cannot be written.

#include <string>

namespace app {

int RenderSounds(const std::string& dir);

}  // namespace app

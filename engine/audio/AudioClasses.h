#pragma once

namespace eng {

/// Registers the audio area's components and the "sound" asset kind.
void RegisterAudioClasses();

}  // namespace eng

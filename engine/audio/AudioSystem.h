#pragma once
// Moves the sound on at the end of every frame: voices advance by the frame's unscaled time (a
// time scale of 0 does not stop sound; Pause does) and the music channel's fades ramp. Added to a
// world by the first AudioSource or music request in it.

#include "engine/core/World.h"

namespace eng {

class AudioSystem : public System {
public:
    /// The world's audio system, added when it has none.
    static AudioSystem* Of(World* world);
    void OnFrameEnd(World& world) override;
};

}  // namespace eng

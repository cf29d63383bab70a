/*
 * Gives a world its audio system, added on first request, and moves the voices on when a frame
 * ends.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

namespace eng {

AudioSystem* AudioSystem::Of(World* world) {
    if (!world) return nullptr;
    if (auto* s = world->GetSystem<AudioSystem>()) return s;
    return world->AddSystem<AudioSystem>();
}

void AudioSystem::OnFrameEnd(World&) {
    Audio::Advance(Time::unscaledDeltaTime(), Time::frameCount());
}

}  // namespace eng

/*
 * Makes the engine's data side aware of sound: two component classes, the "sound" asset kind that
 * loads names through the clip library, and the recipe files below sounds/. Registration is all it
 * does; loading and parsing stay in AudioClips and SoundRecipe.
 */
#include "engine/audio/AudioClasses.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/data/Assets.h"
#include "engine/data/DataFile.h"
#include "engine/data/Registry.h"

namespace eng {

// One line per class; keep it a plain list.
void RegisterAudioClasses() {
    Registry::Register<AudioSource>();
    Registry::Register<MusicPlayer>();
    Assets::RegisterKind<AudioClip>(
        "sound", [](const std::string& name, std::string& error) { return AudioClips::Get(name, error); });
    // The reader parses a recipe only to collect its faults: the result is dropped, and nothing is
    // read when the context has no error list. Nested files match too, such as
    // sounds/music/menu.json.
    DataFile::AddKind({"sound recipe",
                       [](const std::string& rel) { return rel.starts_with("sounds/") && rel.ends_with(".json"); },
                       [](const JsonValue& root, ReadContext& ctx) {
                           if (ctx.errors()) SoundRecipe::Read(root, ctx.file(), *ctx.errors());
                       },
                       {},
                       {"duration: seconds from 0.001 to 300", "volume: numbers from 0 to 1", "voices: 1 to 16 voices",
                        "voices/*/start: seconds from 0 to 300", "voices/*/duration: seconds from 0.001 to 300",
                        "voices/*/volume: numbers from 0 to 1", "voices/*/duty: numbers from 0.05 to 0.95",
                        "voices/*/lowpass, highpass: hertz from 1 to 20000", "voices/*/step: seconds from 0.01 to 10",
                        "all sounds held: 600 s together"}});
}

}  // namespace eng

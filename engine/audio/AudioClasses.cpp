/*
 * Hooks sound into the engine's registries: two component classes, a loader for the asset kind
 * "sound", and a data file kind matching the JSON files under sounds/.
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
    Assets::RegisterKind<AudioClip>("sound", [](const std::string& name, std::string& error) {
        return AudioClips::Get(name, error);
    });
    DataFile::AddKind({"sound recipe",
                       [](const std::string& rel) { return rel.starts_with("sounds/") && rel.ends_with(".json"); },
                       [](const JsonValue& root, ReadContext& ctx) {
                           // The recipe that was read is dropped; this call only fills the error
                           // list, so without one it is skipped.
                           if (ctx.errors()) SoundRecipe::Read(root, ctx.file(), *ctx.errors());
                       }});
}

}  // namespace eng

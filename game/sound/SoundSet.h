#pragma once
// The game's sounds by purpose: a `Sound` record maps each named effect (SFX) to a clip, and pools
// of coin, win and lose clips give one at random. The set sits on an object of the main scene (the
// prefab content/prefabs/sound/SoundSet.json) and the sound manager reads it there; level
// components take the appear and fly clips from it too. A name without an entry, or an empty
// pool, gives no clip, which plays as nothing.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/FieldCodec.h"
#include "game/core/GameTypes.h"

namespace game {

using Clip = eng::AssetRef<eng::AudioClip>;
using ClipPtr = std::shared_ptr<eng::AudioClip>;

/// One entry of the set: { "name": "clickSFX", "clip": "clickSFX" }.
struct Sound {
    Clip clip;
    SFX name = SFX::clickSFX;
};

class SoundSet : public eng::Component {
    ENG_CLASS(SoundSet)

public:
    std::vector<Sound> clips;
    std::vector<Clip> coinClips, winClips, loseClips, waterClip;
    Clip kidSayZeClip;  ///< the voice at a finish when the level names no clip of its own
    Clip appearClip;    ///< something appears (played at 1)
    Clip flyClip;       ///< something flies to where it is collected (0.3 or 0.5)

    /// The clip of the last entry of that name, or nullptr.
    ClipPtr GetClip(SFX name) const;
    /// A clip of the pool chosen uniformly at random (the game's random source), or nullptr.
    ClipPtr GetWinClip() const { return Pick(winClips); }
    ClipPtr GetLoseClip() const { return Pick(loseClips); }
    ClipPtr GetCoinClip() const { return Pick(coinClips); }

    /// Every clip the set names, each once, in the order of the fields (tools).
    std::vector<Clip> AllClips() const;

    static void Bind(eng::ClassBuilder<SoundSet>& b);

private:
    static ClipPtr Pick(const std::vector<Clip>& pool);
};

}  // namespace game

namespace eng {

namespace fieldio {
inline constexpr char SOUND_NAME[] = "sound entry";
bool ReadSound(const JsonValue& j, game::Sound& out, ReadContext& ctx);
}  // namespace fieldio

template <>
struct FieldCodec<game::Sound> : PlainCodec<game::Sound, fieldio::ReadSound, fieldio::SOUND_NAME> {
    static Json Write(const game::Sound& s, const WriteContext& ctx) {
        return Json{{"name", FieldCodec<game::SFX>::Write(s.name, ctx)},
                    {"clip", FieldCodec<game::Clip>::Write(s.clip, ctx)}};
    }
};

}  // namespace eng

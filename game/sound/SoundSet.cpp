/*
 * Looks clips up by effect name or at random from a pool, lists them without repeats, and reads
 * one entry of the set from JSON. Lookups return an empty pointer when nothing matches, which the
 * sound manager treats as nothing to play.
 */
#include "game/sound/SoundSet.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/data/ClassBuilder.h"

namespace game {

ClipPtr SoundSet::GetClip(SFX name) const {
    ClipPtr found;
    for (const Sound& s : clips)
        if (s.name == name) found = s.clip.shared();  // the later entry of a name wins
    return found;
}

ClipPtr SoundSet::Pick(const std::vector<Clip>& pool) {
    if (pool.empty()) return nullptr;
    // The upper bound must be exclusive: a pool of three needs an index from 0 to 2.
    return pool[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pool.size())))].shared();
}

std::vector<Clip> SoundSet::AllClips() const {
    std::vector<Clip> out;
    auto add = [&out](const Clip& c) {
        // Empty references are skipped and clips compared by name, so one used both in clips and
        // in winClips is listed once, at its place in clips.
        if (!c) return;
        for (const Clip& o : out)
            if (o.name() == c.name()) return;
        out.push_back(c);
    };
    for (const Sound& s : clips) add(s.clip);
    for (const auto* pool : {&coinClips, &winClips, &loseClips, &waterClip})
        for (const Clip& c : *pool) add(c);
    add(kidSayZeClip);
    add(appearClip);
    add(flyClip);
    return out;
}

void SoundSet::Bind(eng::ClassBuilder<SoundSet>& b) {
    b.Field("clips", &SoundSet::clips)
        .Field("coinClips", &SoundSet::coinClips)
        .Field("winClips", &SoundSet::winClips)
        .Field("loseClips", &SoundSet::loseClips)
        .Field("waterClip", &SoundSet::waterClip)
        .Field("kidSayZeClip", &SoundSet::kidSayZeClip)
        .Field("appearClip", &SoundSet::appearClip)
        .Field("flyClip", &SoundSet::flyClip);
}

}  // namespace game

namespace eng::fieldio {

bool ReadSound(const JsonValue& j, game::Sound& out, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected a sound entry {\"name\": SFX, \"clip\": sound}, got " + ReadContext::Describe(j));
        return false;
    }
    // Filled apart from out, which stays untouched unless the whole entry is valid.
    game::Sound s;
    bool ok = true, named = false;
    for (const JsonMember& m : Members(j)) {
        if (m.key == "name") {
            ctx.Push("name");
            // Read stands before ok so that it still runs after an earlier error, and one pass
            // reports every bad key. Each branch pushes one key, matched by the single Pop below.
            ok = FieldCodec<game::SFX>::Read(m.value, s.name, ctx) && ok;
            named = true;
        } else if (m.key == "clip") {
            ctx.Push("clip");
            ok = FieldCodec<game::Clip>::Read(m.value, s.clip, ctx) && ok;
        } else {
            ctx.Push(m.key);
            ctx.Error("unknown sound entry key \"" + std::string(m.key) + "\" (name, clip)");
            ok = false;
        }
        ctx.Pop();
    }
    // Without this check a nameless entry would keep the default clickSFX and, as later entries
    // win, could replace the real click sound. A missing clip is accepted.
    if (!named) {
        ctx.Error("a sound entry needs its \"name\"");
        ok = false;
    }
    if (ok) out = std::move(s);
    return ok;
}

}  // namespace eng::fieldio

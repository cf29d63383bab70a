#pragma once
// Waiting stand-in: the sound and effects issue replaces it. The player of the game's effects and
// music. Until clips are assets, a clip is named by its sound asset name ("sound:drop").
// It offers only what the game core calls, and each call only writes a log line.

#include <cstdio>
#include <string>

#include "game/core/GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class SoundManager : public eng::Component {
    ENG_CLASS(SoundManager)

public:
    static inline eng::Ref<SoundManager> Instance;

    void PlaySFX(SFX sfx, float volume, float delay = 0) {
        eng::Log("SoundManager.PlaySFX " + std::string(SfxName(sfx)) + " " + Number(volume) + " " + Number(delay));
    }
    /// Plays a clip; an empty name plays nothing.
    void PlaySFX(const std::string& clip, float volume, float delay = 0) {
        eng::Log("SoundManager.PlaySFX " + (clip.empty() ? std::string("(none)") : clip) + " " + Number(volume) + " " + Number(delay));
    }
    void PlayMusic(SFX sfx, float volume) { eng::Log("SoundManager.PlayMusic " + std::string(SfxName(sfx)) + " " + Number(volume)); }
    void StopMusic() { eng::Log("SoundManager.StopMusic"); }
    /// The sound bank's clips the level flow plays.
    std::string GetWinClip() const { return "sound:win1"; }
    std::string GetLoseClip() const { return "sound:lose1"; }
    std::string KidSayZeClip() const { return "sound:kidSayZe"; }
    static std::string Number(float v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", v);
        return buffer;
    }

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game

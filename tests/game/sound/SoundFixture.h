#pragma once
// A sound manager as the main scene builds it (effect source on child 0, music source on child 1,
// a sound set beside them), sounds going to the recording device, and an in-memory player record.
// Clips are silence of a given length, named after what they stand for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/core/PrefInfo.h"
#include "game/sound/SoundListeners.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundSet.h"

namespace test {

class SoundTest : public ::testing::Test {
protected:
    using Kind = eng::RecordingAudioDevice::Kind;
    std::unique_ptr<eng::World> world;
    eng::RecordingAudioDevice* rec = nullptr;
    game::SoundManager* sound = nullptr;
    game::SoundSet* set = nullptr;
    std::vector<std::string> logLines;

    void SetUp() override {
        eng::Time::Reset();
        eng::Time::SetTimeScale(1);
        eng::Random::Seed(5);
        eng::Prefs::UseMemory();
        game::ListenSound();  // the manager hears the flow's wins
        world = std::make_unique<eng::World>();
        eng::AudioSystem::Of(world.get());
        eng::Audio::Open(std::make_unique<eng::RecordingAudioDevice>());
        rec = eng::Audio::recording();
        eng::log::SetCapture([this](std::string_view line, bool) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        eng::log::SetCapture(nullptr);
        world.reset();
        eng::Audio::Close();
        eng::Time::SetTimeScale(1);
    }

    static game::Clip Clip(const std::string& name, double seconds = 0.5) {
        return game::Clip(name,
                          std::make_shared<eng::AudioClip>(
                              name, 1, std::vector<int16_t>(static_cast<size_t>(seconds * eng::AudioClip::RATE))));
    }

    /// Builds the manager; settings written before this call are those of the start.
    void MakeManager() {
        eng::GameObject* root = world->CreateObject("SoundManager");
        root->SetActive(false);
        sound = root->AddComponent<game::SoundManager>();
        auto* fx = world->CreateObject("Effects", root)->AddComponent<eng::AudioSource>();
        fx->playOnAwake = false;
        auto* music = world->CreateObject("Music", root)->AddComponent<eng::AudioSource>();
        music->playOnAwake = false;
        set = world->CreateObject("SoundSet", root)->AddComponent<game::SoundSet>();
        set->clips = {{Clip("click", 0.1), game::SFX::clickSFX},
                      {Clip("menutheme", 20), game::SFX::menutheme},
                      {Clip("theme", 20), game::SFX::theme},
                      {Clip("firework", 1), game::SFX::firework}};
        sound->soundSet = set;
        root->SetActive(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    std::vector<eng::RecordingAudioDevice::Entry> Of(Kind kind, const std::string& clip = "") const {
        return rec->Of(kind, clip);
    }
    /// The music source's clip name, and whether it is heard.
    std::string MusicClip() const { return sound->musicPlayer->clip.name(); }
};

}  // namespace test

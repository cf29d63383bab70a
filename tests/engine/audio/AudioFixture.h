/*
 * Gives each audio test a reset clock, a new world and a device that records its calls, so a test
 * can step frames and then read the record.
 */
#pragma once
// A world whose sound goes to the recording device, and clips of plain silence of a given length.

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace test {

class AudioFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;
    std::unique_ptr<eng::World> world;
    // Borrowed from Audio, which owns the device; not to be used after Close.
    eng::RecordingAudioDevice* rec = nullptr;

    void SetUp() override {
        eng::Time::Reset();
        world = std::make_unique<eng::World>();
        eng::AudioSystem::Of(world.get());
        eng::Audio::Open(std::make_unique<eng::RecordingAudioDevice>());
        rec = eng::Audio::recording();
    }
    void TearDown() override {
        // The world goes first, so its sources are destroyed while the device is still open.
        world.reset();
        eng::Audio::Close();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(FRAME);
    }
    // The samples are zero-initialised, and a fraction of a sample is dropped from the length.
    static std::shared_ptr<eng::AudioClip> Clip(const std::string& name, double seconds) {
        return std::make_shared<eng::AudioClip>(
            name, 1, std::vector<int16_t>(static_cast<size_t>(seconds * eng::AudioClip::RATE)));
    }
};

}  // namespace test

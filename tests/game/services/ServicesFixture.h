#pragma once
// The main scene over device services the test controls: a hand-driven advertising network and a
// set connectivity answer; the rest is the desktop set kept in memory (schedule, links).

#include <memory>

#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "game/services/AdConsent.h"
#include "tests/game/MainSceneFixture.h"
#include "tests/game/services/FakeAdNetwork.h"

namespace test {

struct ServicesTest : MainSceneTest {
    FakeAdNetwork* ads = nullptr;
    eng::FixedConnectivity* connectivity = nullptr;
    std::unique_ptr<eng::DeviceServices> previousDevice;

    void SetUp() override {
        MainSceneTest::SetUp();
        auto services = eng::Device::Desktop({});
        auto network = std::make_unique<FakeAdNetwork>();
        ads = network.get();
        services->ads = std::move(network);
        auto online = std::make_unique<eng::FixedConnectivity>(services->queue, true);
        connectivity = online.get();
        services->connectivity = std::move(online);
        previousDevice = eng::Device::Install(std::move(services));
    }
    void TearDown() override {
        world.reset();
        eng::Device::Install(std::move(previousDevice));
        MainSceneTest::TearDown();
        eng::ui::Text::SetSizeStep(1);
    }
    /// The first start's advertising question, not yet answered.
    void Unanswered() { eng::Prefs::DeleteKey(game::prefkey::AdPersonalised.key); }
};

}  // namespace test

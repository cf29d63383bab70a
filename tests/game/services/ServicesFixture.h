#pragma once
// The main scene (content/scenes/main.json) over device services the test controls: a hand-driven
// advertising network, a set connectivity answer, in-memory notifications and links. Levels come
// from tests/game.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/classes/EngineClasses.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Localization.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Template.h"
#include "engine/device/Device.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/registry.h"
#include "game/services/AdConsent.h"
#include "tests/game/services/FakeAdNetwork.h"

namespace test {

struct ServicesTest : ::testing::Test {
    std::unique_ptr<eng::World> world;
    std::vector<std::string> logLines;
    std::string previousContent;
    eng::FixedClock* clock = nullptr;
    FakeAdNetwork* ads = nullptr;
    eng::FixedConnectivity* connectivity = nullptr;
    std::unique_ptr<eng::DeviceServices> previousDevice;
    game::GameController* flow = nullptr;

    void SetUp() override {
        eng::Time::Reset();
        eng::Time::SetTimeScale(1);
        eng::Random::Seed(5);
        eng::Input::Reset();
        eng::Input::SetScreenSize(540, 960);
        eng::Prefs::UseMemory();
        eng::RegisterEngineClasses();
        game::RegisterGameClasses();
        game::BuildSwitches::isTest = false;
        game::BuildSwitches::isNoAds = false;
        auto fixed = std::make_unique<eng::FixedClock>(eng::DateTime{2026, 12, 23, 12, 0, 0});
        clock = fixed.get();
        eng::clock::Install(std::move(fixed));
        auto services = eng::Device::Desktop({});
        auto network = std::make_unique<FakeAdNetwork>();
        ads = network.get();
        services->ads = std::move(network);
        auto online = std::make_unique<eng::FixedConnectivity>(services->queue, true);
        connectivity = online.get();
        services->connectivity = std::move(online);
        previousDevice = eng::Device::Install(std::move(services));
        previousContent = eng::Resources::ContentDir();
        eng::Localization::Reset();
        eng::Template::ClearCache();
        eng::log::SetCapture([this](std::string_view line, bool) { logLines.emplace_back(line); });
        world = std::make_unique<eng::World>();
    }
    void TearDown() override {
        world.reset();
        eng::log::SetCapture(nullptr);
        eng::Device::Install(std::move(previousDevice));
        eng::Resources::SetContentDir(previousContent);
        eng::Template::ClearCache();
        eng::Localization::Reset();
        eng::clock::Install(std::make_unique<eng::SystemClock>());
        eng::Time::SetTimeScale(1);
        eng::ui::Text::SetSizeStep(1);
    }

    /// Loads the main scene and waits for the home screen; levels then load from tests/game.
    /// The personalisation question is answered (no) unless a test answered it or wants it asked.
    bool answerConsent = true;
    void Start() {
        if (answerConsent && !game::AdConsent::Answered()) game::AdConsent::Set(false);
        eng::Resources::SetContentDir(std::string(EUREKA_SOURCE_DIR) + "/content");
        eng::Localization::Get("/Common/LevelText");
        ASSERT_TRUE(eng::SceneManager::LoadScene("main", world.get()));
        Seconds(2);
        eng::Resources::SetContentDir(std::string(EUREKA_SOURCE_DIR) + "/tests/game");
        flow = game::GameController::Instance.Get();
        ASSERT_NE(flow, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Input::NewFrame();
            world->Frame(1.0 / 60.0);
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    void PressBack() {
        eng::Input::NewFrame();
        eng::Input::Back();
        world->Frame(1.0 / 60.0);
    }
    bool Shown(const std::string& path) {
        eng::GameObject* o = world->Find(path);
        return o && o->activeInHierarchy();
    }
    void Click(const std::string& path) {
        eng::GameObject* o = world->Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is not shown";
        o->GetComponent<eng::ui::Button>()->Click();
        Frames(1);
    }
    std::string Text(const std::string& path) {
        eng::GameObject* o = world->Find(path);
        auto* t = o ? o->GetComponent<eng::ui::Text>() : nullptr;
        return t ? t->text : "";
    }
    int Logged(const std::string& text) const {
        int n = 0;
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace test

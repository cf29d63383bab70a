#pragma once
// The fixture of the tests that drive the screens as the main scene authors them
// (content/scenes/main.json and content/ui/): the whole scene in a world, an in-memory player
// record, a fixed clock, no advertising network, and presses on authored buttons. Level
// templates come from tests/game.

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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/PrefInfo.h"
#include "game/registry.h"

namespace test {

using game::GameMode;
using game::PrefInfo;

struct MainSceneTest : ::testing::Test {
    std::unique_ptr<eng::World> world;
    std::vector<std::string> logLines;
    std::string previousContent;
    eng::FixedClock* clock = nullptr;
    game::GameController* flow = nullptr;
    std::unique_ptr<eng::DeviceServices> previousServices;

    void SetUp() override {
        // No advertising network: the screens' own behaviour, with nothing shown over them (the
        // services' tests put their own network in).
        eng::Device::DesktopOptions options;
        options.adNetwork = eng::AdNetworkMode::Absent;
        previousServices = eng::Device::Install(eng::Device::Desktop(options));
        world = std::make_unique<eng::World>();
        eng::Time::Reset();
        eng::Time::SetTimeScale(1);
        eng::Random::Seed(3);
        eng::Input::Reset();
        eng::Input::SetScreenSize(540, 960);
        eng::Prefs::UseMemory();
        eng::Prefs::SetInt("AdPersonalised", 0);  // the first start's advertising question, answered
        eng::RegisterEngineClasses();
        game::RegisterGameClasses();
        game::BuildSwitches::isTest = false;
        game::BuildSwitches::isNoAds = false;
        auto fixed = std::make_unique<eng::FixedClock>(eng::DateTime{2026, 12, 23, 12, 0, 0});
        clock = fixed.get();
        eng::clock::Install(std::move(fixed));
        previousContent = eng::Resources::ContentDir();
        eng::Localization::Reset();
        eng::Template::ClearCache();
        eng::log::SetCapture([this](std::string_view line, bool) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        world.reset();
        eng::Device::Install(std::move(previousServices));
        eng::log::SetCapture(nullptr);
        eng::Resources::SetContentDir(previousContent);
        eng::Template::ClearCache();
        eng::Localization::Reset();
        eng::clock::Install(std::make_unique<eng::SystemClock>());
        eng::Time::SetTimeScale(1);
        game::BuildSwitches::isTest = false;
        game::BuildSwitches::isNoAds = false;
    }

    /// Loads the main scene and waits for the home screen; levels then load from tests/game.
    void Start() {
        eng::Resources::SetContentDir(std::string(EUREKA_SOURCE_DIR) + "/content");
        eng::Localization::Get("/Common/LevelText");  // the tables of the game's own content
        ASSERT_TRUE(eng::SceneManager::LoadScene("main", world.get()));
        Seconds(2);
        eng::Resources::SetContentDir(std::string(EUREKA_SOURCE_DIR) + "/tests/game");
        flow = game::GameController::Instance.Get();
        ASSERT_NE(flow, nullptr);
        ASSERT_TRUE(Shown("Canvas/Home"));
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

    eng::GameObject* Object(const std::string& path) {
        eng::GameObject* o = world->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool Shown(const std::string& path) {
        eng::GameObject* o = world->Find(path);
        return o && o->activeInHierarchy();
    }
    /// Clicks an authored button, as a press and release on it would.
    void Click(const std::string& path) {
        eng::GameObject* o = Object(path);
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is not shown";
        o->GetComponent<eng::ui::Button>()->Click();
        Frames(1);
    }
    /// A finger's press and release at the middle of an object on the screen (what a swipe
    /// tracker or a raycast sees, unlike Click).
    void Tap(const std::string& path) {
        eng::GameObject* o = Object(path);
        ASSERT_NE(o, nullptr);
        auto* rect = o->GetComponent<eng::ui::RectTransform>();
        ASSERT_NE(rect, nullptr) << path;
        eng::Vec2 c[4];
        rect->GetScreenCorners(c);
        eng::Vec2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        eng::Input::NewFrame();
        eng::Input::PointerDown(at);
        world->Frame(1.0 / 60.0);
        eng::Input::NewFrame();
        eng::Input::PointerUp(at);
        world->Frame(1.0 / 60.0);
    }
    std::string Text(const std::string& path) {
        eng::GameObject* o = Object(path);
        auto* t = o ? o->GetComponent<eng::ui::Text>() : nullptr;
        return t ? t->text : "";
    }
    std::string Sprite(const std::string& path) {
        eng::GameObject* o = Object(path);
        auto* i = o ? o->GetComponent<eng::ui::Image>() : nullptr;
        return i && i->activeSprite() ? i->activeSprite()->name() : "";
    }
    int Logged(const std::string& text) const {
        int n = 0;
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
    /// Starts level of mode from code and wins it; the win screen is open afterwards.
    void WinLevel(int level, GameMode mode) {
        flow->SetUp(level, mode);
        ASSERT_NE(game::Play::Current().map(), nullptr);
        game::Play::Current().map()->Finish();
        Seconds(1.2);
        ASSERT_TRUE(Shown("Canvas/Panels/ResultPanel"));
    }
    int Coins() const { return PrefInfo::GetCoin(); }
};

}  // namespace test

#pragma once
// The fixture of the game tests: a world holding the game's root objects as the main scene
// makes them (level-play flow, level registry, application controller, home screen), an
// in-memory player record, and the small level templates under tests/game/levels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/classes/EngineClasses.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/store/Prefs.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/Play.h"
#include "game/registry.h"
#include "game/ui/Home.h"

namespace test {

/// A level component whose authored value shows whether a play began from the authored state.
class Probe : public eng::Component {
    ENG_CLASS(Probe)

public:
    static inline int awakeCount = 0;
    int value = 0;
    void Awake() override { ++awakeCount; }
    static void Bind(eng::ClassBuilder<Probe>& b) { b.Field("value", &Probe::value); }
};

struct GameTest : ::testing::Test {
    eng::World world;
    std::vector<std::string> logLines;
    std::string previousContent;
    game::GameController* flow = nullptr;
    game::LevelManager* registry = nullptr;
    game::Home* home = nullptr;
    eng::FixedClock* clock = nullptr;

    void SetUp() override {
        eng::Time::Reset();
        eng::Time::SetTimeScale(1);
        eng::Random::Seed(12);
        eng::Prefs::UseMemory();
        eng::RegisterEngineClasses();
        game::RegisterGameClasses();
        eng::Registry::Register<Probe>();
        Probe::awakeCount = 0;
        auto fixed = std::make_unique<eng::FixedClock>(eng::DateTime{2026, 12, 23, 12, 0, 0});
        clock = fixed.get();
        eng::clock::Install(std::move(fixed));
        previousContent = eng::Resources::ContentDir();
        eng::Resources::SetContentDir(std::string(EUREKA_SOURCE_DIR) + "/tests/game");
        eng::Template::ClearCache();
        eng::log::SetCapture([this](std::string_view line, bool) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        eng::log::SetCapture(nullptr);
        eng::Resources::SetContentDir(previousContent);
        eng::Template::ClearCache();
        eng::clock::Install(std::make_unique<eng::SystemClock>());
        eng::Time::SetTimeScale(1);
    }

    /// The level-play flow with its registry and the home screen, as the main scene has them.
    void MakeRoots() {
        eng::GameObject* root = world.CreateObject("GameController");
        root->SetActive(false);
        flow = root->AddComponent<game::GameController>();
        registry = world.CreateObject("LevelManager", root)->AddComponent<game::LevelManager>();
        flow->levelManager = registry;
        root->SetActive(true);
        home = world.CreateObject("Home")->AddComponent<game::Home>();
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    /// How many captured log lines contain text.
    int Logged(const std::string& text) const {
        int n = 0;
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace test

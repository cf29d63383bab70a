#pragma once
// The fixture of the mechanics tests: small scenes under tests/game/mechanics/*.json, a camera of
// size 5 on a 540 x 960 screen, the pointer driven in world units, physics with the fixed step
// per frame; the wins of a scene are counted on its "Count" object's CounterAction.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "game/minigames/Triggers.h"
#include "tests/game/GameFixture.h"

namespace test {

using eng::Vec2;

struct MechanicsTest : test::GameTest {
    eng::GameObject* scene = nullptr;
    eng::Camera* camera = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        eng::Input::Reset();
        eng::Input::SetScreenSize(540, 960);
        eng::PhysicsSettings::Get().Reset();
        eng::PhysicsSettings::Get().Touch();
        eng::PhysicsSystem::Of(&world);
        eng::GameObject* cam = world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<eng::Camera>();
        camera->orthographicSize = 5;
    }

    /// Makes the scene and lets it settle for two frames.
    eng::GameObject* Load(const std::string& name) {
        Make(name);
        Frames(2);
        return scene;
    }
    /// Makes the scene now (also inside a frame).
    eng::GameObject* Make(const std::string& name) {
        std::string error;
        auto t = eng::Template::Load("mechanics/" + name, error);
        EXPECT_TRUE(t) << error;
        scene = t ? t->Instantiate() : nullptr;
        return scene;
    }
    eng::GameObject* Find(const std::string& path) {
        eng::Transform* t = scene->transform()->Find(path);
        EXPECT_TRUE(t) << path;
        return t ? t->gameObject() : world.CreateObject("missing " + path);
    }
    Vec2 Pos(const std::string& path) { return Find(path)->transform()->position().xy(); }
    /// The count of the CounterAction on the object at `path`.
    int Counted(const std::string& path) { return Find(path)->GetComponent<game::CounterAction>()->counter; }
    int Wins() { return Counted("Count"); }

    // One frame with a pointer event at a world point.
    void Step(void (*event)(Vec2, int), Vec2 at) {
        eng::Input::NewFrame();
        if (event) event(camera->WorldToScreenPoint(at), 0);
        world.Frame(1.0 / 60.0);
    }
    void Idle(int frames) {
        for (int i = 0; i < frames; ++i) Step(nullptr, {});
    }
    /// Press at `from`, move to `to` over `frames` frames, hold there a frame, release.
    void Drag(Vec2 from, Vec2 to, int frames = 20) {
        Step(eng::Input::PointerDown, from);
        for (int i = 1; i <= frames; ++i) Step(eng::Input::PointerMove, from + (to - from) * (float(i) / frames));
        Step(eng::Input::PointerMove, to);
        Step(eng::Input::PointerUp, to);
    }
};

inline bool Near(Vec2 a, Vec2 b, float d = 0.05f) {
    return (a - b).Length() < d;
}

}  // namespace test

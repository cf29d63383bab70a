#pragma once
// A world with an offscreen render system and a main camera, for render tests. Frames run at
// exactly 1/60 s; pixels are read back with Capture().

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace test {

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override { MakeWorld(180, 320); }
    void TearDown() override { world.reset(); }

    /// A fresh world drawing offscreen at width x height, with a camera of size 5 at the origin
    /// on a white background unless the test brings its own.
    void MakeWorld(int width, int height, bool withCamera = true) {
        world.reset();
        eng::Time::Reset();
        eng::Input::Reset();
        eng::Random::Seed(7);
        world = std::make_unique<eng::World>();
        std::string error;
        auto device = eng::RenderDevice::CreateOffscreen(width, height, error);
        ASSERT_TRUE(device) << error;
        render = eng::RenderSystem::Install(*world, std::move(device));
        camera = nullptr;
        if (!withCamera) return;
        eng::GameObject* cam = world->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<eng::Camera>();
        camera->backgroundColor = {1, 1, 1, 1};
    }

    eng::GameObject* Make(const std::string& name, eng::Vec3 position = {}) {
        eng::GameObject* o = world->CreateObject(name);
        o->transform()->SetLocalPosition(position);
        return o;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(1.0 / 60.0);
    }

    /// The picture after one more frame.
    std::shared_ptr<eng::Image> Draw() {
        Frames(1);
        return render->Capture();
    }

    std::unique_ptr<eng::World> world;
    eng::RenderSystem* render = nullptr;
    eng::Camera* camera = nullptr;
};

/// The pixel's channels.
struct Rgba {
    int r, g, b, a;
};
inline Rgba At(const eng::Image& image, int x, int y) {
    uint32_t p = image.Pixel(x, y);
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
            static_cast<int>(p >> 24)};
}

}  // namespace test

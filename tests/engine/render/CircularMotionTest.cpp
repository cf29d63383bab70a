#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/CircularMotion.h"

using namespace eng;

// The mover turns by a rotation each frame instead of taking the angle's sine and cosine: after
// many frames it must still be where the angle says, on the ellipse, for slow, fast (a step past
// the series' range) and backward turns, on unscaled time while the game is paused, and when the
// frame's step changes half-way (the step's rotation is kept from frame to frame).
TEST(CircularMotion, StaysOnTheEllipseWhereTheAngleSays) {
    struct Case {
        float degreesPerSecond, phase;
        bool unscaled;
        float timeScale, laterTimeScale;
    } cases[] = {{90, 0, false, 1, 1}, {-45, 30, false, 1, 1}, {2000, 10, false, 1, 1},  {7, -90, false, 0.5f, 0.5f},
                 {120, 0, true, 0, 0}, {120, 0, false, 0, 0},  {90, 0, false, 1, 0.25f}, {-30, 5, false, 0.5f, 2}};
    constexpr int FRAMES = 300000;  // over an hour at 60 frames a second
    for (const Case& c : cases) {
        Time::Reset();
        World world;
        GameObject* o = world.CreateObject("bee");
        o->transform()->SetLocalPosition({3, -2, 1});
        world.Frame(1.0 / 60);  // the centre is where the object is when the mover starts
        auto* mover = o->AddComponent<CircularMotion>();
        mover->radius = {2, 0.5f};
        mover->degreesPerSecond = c.degreesPerSecond;
        mover->phase = c.phase;
        mover->useUnscaledTime = c.unscaled;
        // Start places it at the phase and steps it by the first frame's time; each update shows
        // the steps made before it: after n frames, the first frame's step twice and those of
        // frames 2 to n - 1.
        double degrees = c.phase;
        int steps[] = {FRAMES / 2 + 1, FRAMES / 2 - 1};
        for (int half = 0; half < 2; ++half) {
            Time::SetTimeScale(half == 0 ? c.timeScale : c.laterTimeScale);
            for (int i = 0; i < FRAMES / 2; ++i) world.Frame(1.0 / 60);
            double dt = c.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
            degrees += static_cast<double>(c.degreesPerSecond) * dt * steps[half];
        }
        double a = degrees * 3.14159265358979323846 / 180;
        Vec3 p = o->transform()->localPosition();
        EXPECT_NEAR(p.x, 3 + 2 * std::cos(a), 1e-4) << c.degreesPerSecond << " " << c.phase;
        EXPECT_NEAR(p.y, -2 + 0.5 * std::sin(a), 1e-4) << c.degreesPerSecond << " " << c.phase;
        EXPECT_EQ(p.z, 1);
        Time::SetTimeScale(1);
    }
}

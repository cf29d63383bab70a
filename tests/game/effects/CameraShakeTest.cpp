// The camera rig: its size by the screen's shape, zooms and their return, and shakes that end at rest.

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/effects/CameraShake.h"

namespace test {
namespace {

using game::CameraShake;

TEST(CameraShakeSize, FollowsTheScreensShape) {
    struct Case {
        float aspect;
        const char* label;
        float size;
    };
    // The aspect is width divided by height, so 9:20 is 0.45. The size does not simply follow it:
    // it falls to 5.0 at 9:16 and is 6.0 again at 3:4. The last row, 0.451, shows that a shape
    // close to a listed one takes that one's size and label.
    const Case CASES[] = {{0.45f, "9:20", 6.4f},   {0.47f, "9:19", 6.2f}, {0.5f, "9:18", 5.7f},
                          {0.5625f, "9:16", 5.0f}, {0.75f, "3:4", 6.0f},  {0.451f, "9:20", 6.4f}};
    for (const Case& c : CASES) {
        std::string label;
        EXPECT_FLOAT_EQ(CameraShake::SizeForAspect(c.aspect, &label), c.size) << c.aspect;
        EXPECT_EQ(label, c.label) << c.aspect;
    }
}

// Builds a rig object with the main camera as its child. Zooms are checked on the rig's position
// and the camera's size, shakes on the camera's position inside the rig, so the two movements can
// be told apart.
class RigTest : public ::testing::Test {
protected:
    eng::World world;
    CameraShake* rig = nullptr;
    eng::Camera* camera = nullptr;

    void MakeRig(int width, int height, eng::Vec3 cameraAt = {0, 0, -10}) {
        // Time, random numbers and screen size are shared by the whole process, so they are set
        // anew for each rig to make its frames repeatable. The screen size must be in place before
        // the rig wakes and picks its camera size.
        eng::Time::Reset();
        eng::Random::Seed(3);
        eng::Input::SetScreenSize(width, height);
        eng::GameObject* root = world.CreateObject("CameraRig");
        // The root stays off until the tagged camera hangs below it, so the rig does not wake
        // before there is a camera to find.
        root->SetActive(false);
        rig = root->AddComponent<CameraShake>();
        eng::GameObject* cam = world.CreateObject("Main Camera", root);
        cam->SetTag("MainCamera");
        cam->transform()->SetLocalPosition(cameraAt);
        camera = cam->AddComponent<eng::Camera>();
        root->SetActive(true);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
    }
    eng::Vec3 RigAt() const { return rig->transform()->localPosition(); }
};

TEST_F(RigTest, AWrongMoveShakesTheCamerasAndTheySettleBack) {
    MakeRig(540, 960);
    eng::Vec3 rest = camera->transform()->localPosition();
    // No call on the rig is needed, since it listens for this event itself. It counts as shaking
    // at once, before a frame has run.
    game::Announce(game::WrongMove{});
    EXPECT_TRUE(rig->isShaking());
    Frames(2);
    EXPECT_NE(camera->transform()->localPosition().x, rest.x);
    Frames(30);
    EXPECT_FALSE(rig->isShaking());
    EXPECT_EQ(camera->transform()->localPosition().x, rest.x);
}

TEST_F(RigTest, TakesTheSizeOfItsScreen) {
    MakeRig(540, 1200);  // 9:20
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6.4f);
    EXPECT_FLOAT_EQ(rig->aspectSize, 6.4f);
}

TEST_F(RigTest, ZoomInReachesItsPointAndSizeAndRestoreComesBack) {
    MakeRig(540, 960);
    // The 540 by 960 screen is 9:16, so the camera starts at size 5, the value expected after
    // Restore.
    rig->ZoomIn({1, 2}, 3);
    Frames(120);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3);
    EXPECT_FLOAT_EQ(RigAt().x, 1);
    EXPECT_FLOAT_EQ(RigAt().y, 2);
    // No frame runs between this call and the checks, so Restore has to jump back rather than
    // glide as the zooms do.
    rig->Restore();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    EXPECT_FLOAT_EQ(RigAt().x, 0);
    EXPECT_FLOAT_EQ(RigAt().y, 0);
}

TEST_F(RigTest, ASecondZoomBeforeTheFirstEndsStillReturnsToTheSizeBeforeBoth) {
    MakeRig(540, 960);
    rig->ZoomIn({1, 1}, 3);
    Frames(20);  // half-way down
    ASSERT_GT(camera->orthographicSize, 3.2f);
    ASSERT_LT(camera->orthographicSize, 4.8f);
    // This zoom starts from a size between 3.2 and 4.8. Were that taken as the size to return to,
    // the zoom-out below would stop short of 5.
    rig->ZoomIn({-1, 0}, 2);
    Frames(150);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2);
    rig->ZoomOut();
    Frames(150);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    EXPECT_FLOAT_EQ(RigAt().x, 0);

    // Restore after overlapping zooms: the size of the screen, and the next zoom-out goes there too.
    rig->ZoomIn({1, 1}, 3);
    Frames(20);
    rig->ZoomIn({1, 1}, 2.5f);
    Frames(10);
    rig->Restore();
    Frames(60);  // nothing of the zooms goes on
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    EXPECT_FLOAT_EQ(RigAt().x, 0);
}

TEST_F(RigTest, ZoomOutStopsARunningZoomIn) {
    MakeRig(540, 960);
    rig->ZoomIn({2, 2}, 2);
    Frames(10);
    // Called 10 frames into the zoom-in. If that one kept running, it would pull the rig back
    // towards (2, 2) and the size towards 2.
    rig->ZoomOut();
    Frames(150);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    EXPECT_FLOAT_EQ(RigAt().x, 0);
    EXPECT_FLOAT_EQ(RigAt().y, 0);
}

TEST_F(RigTest, ShakeMovesTheCamerasForItsTimeThenSettlesThemWhereTheyRest) {
    // A resting place away from zero tells a return to where the camera was from a plain reset to
    // the origin.
    eng::Vec3 rest{0.5f, -0.25f, -10};
    {
        MakeRig(540, 960, rest);
        eng::Transform* cam = camera->transform();
        rig->Shake(0.1f, 0.05f);
        int moved = 0;
        for (int i = 0; i < 6; ++i) {
            eng::Vec3 before = cam->localPosition();
            // The state is read before the frame, so the movement of settling back afterwards is
            // not counted as shaking. Six frames are watched although three are expected, so a
            // shake that runs too long is noticed.
            bool shaking = rig->isShaking();
            Frames(1);
            eng::Vec3 after = cam->localPosition();
            if (shaking && (after.x != before.x || after.y != before.y)) ++moved;
        }
        EXPECT_EQ(moved, 3);  // 0.05 s at 60 frames a second
        EXPECT_FALSE(rig->isShaking());
        Frames(30);
        EXPECT_FLOAT_EQ(cam->localPosition().x, rest.x);
        EXPECT_FLOAT_EQ(cam->localPosition().y, rest.y);
        EXPECT_FLOAT_EQ(cam->localPosition().z, rest.z);
    }
}

}  // namespace
}  // namespace test

// Textured meshes from outlines: the outline's shape is filled (concave too) and each point shows
// the part of the picture it lies on, as the pieces of a sliced sprite must.

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using MeshRendererTest = test::RenderFixture;

TEST_F(MeshRendererTest, PieceShowsItsOwnPartOfThePicture) {
    // A one-unit picture: red on the left half, blue on the right.
    auto image = std::make_shared<eng::Image>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) image->SetPixel(x, y, x < 32 ? 0xFFFF0000u : 0xFF0000FFu);
    auto picture = std::make_shared<eng::Sprite>(image, 64.0f);

    eng::GameObject* piece = Make("piece");
    piece->transform()->SetLocalScale({4, 4, 1});  // 128 pixels across on the fixture's screen
    auto* mesh = piece->AddComponent<eng::MeshRenderer>();
    // An L: the bottom half of the picture plus its top-left quarter; the top-right stays empty.
    mesh->SetPolygon({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}, {-0.5f, 0.5f}}, picture);
    ASSERT_EQ(mesh->triangles.size(), 12u);
    auto shot = Draw();
    auto at = [&](float x, float y) {
        return test::At(*shot, 90 + static_cast<int>(x * 128), 160 - static_cast<int>(y * 128));
    };
    EXPECT_EQ(at(-0.25f, -0.25f).r, 255);  // bottom left: red
    EXPECT_EQ(at(0.25f, -0.25f).b, 255);   // bottom right: blue
    EXPECT_EQ(at(0.25f, -0.25f).r, 0);
    EXPECT_EQ(at(-0.25f, 0.25f).r, 255);  // top left: red
    test::Rgba notch = at(0.25f, 0.25f);  // top right: the background shows
    EXPECT_EQ(notch.r, 255);
    EXPECT_EQ(notch.b, 255);
    EXPECT_EQ(notch.g, 255);
}

}  // namespace

// Drawing order: sorting layer, then sorting order, then depth (farther first), then creation
// order. Two overlapping squares of different colours; the one on top shows in the middle.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using eng::Color;
using eng::SortKey;

// Checks drawing order on two levels: by the middle pixel of two coincident squares, and directly
// on a DrawList, whose commands carry a SortKey. Begin opens a command and AddQuad gives it
// corners; Sort then fixes the order that BatchEnd, InOrder and MergeBatch work on, so it comes
// before them. AtlasPages and SortingLayers hold state shared between tests, so the tests that
// change it clear or restore it.
struct Square {
    const char* layer;
    int order;
    float z;
};

struct Case {
    const char* what;
    Square first, second;  // made in this order
    bool secondOnTop;
};

class SortingTest : public test::RenderFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(SortingTest, TopSquareShowsInTheMiddle) {
    const Case& c = GetParam();
    // Both squares share the same centre and size, so the middle pixel belongs wholly to the one
    // drawn last: red for the first made, blue for the second.
    auto add = [&](const Square& s, Color color) {
        auto* sr = Make("square", {0, 0, s.z})->AddComponent<eng::SpriteRenderer>();
        sr->SetSprite("shape:rect");
        sr->color = color;
        sr->sortingLayerName = s.layer;
        sr->sortingOrder = s.order;
    };
    add(c.first, {1, 0, 0, 1});
    add(c.second, {0, 0, 1, 1});
    auto image = Draw();
    test::Rgba mid = test::At(*image, image->width() / 2, image->height() / 2);
    if (c.secondOnTop) {
        EXPECT_EQ(mid.b, 255) << c.what;
        EXPECT_EQ(mid.r, 0) << c.what;
    } else {
        EXPECT_EQ(mid.r, 255) << c.what;
        EXPECT_EQ(mid.b, 0) << c.what;
    }
}

// Layers are compared before orders, so UI at -5 still covers Foreground at 50. In the last row
// the unknown layer falls back to Default, which lies below Background, so order 1 loses to order
// 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SortingTest,
    ::testing::Values(Case{"later layer wins over higher order", {"Foreground", 0, 0}, {"UI", -5, 0}, true},
                      Case{"earlier layer loses whatever the order", {"UI", -5, 0}, {"Foreground", 50, 0}, false},
                      Case{"same layer: higher order on top", {"Default", 3, 0}, {"Default", 2, 0}, false},
                      Case{"same order: nearer (smaller z) on top", {"Default", 1, -1}, {"Default", 1, 2}, false},
                      Case{"same order, same z: made later on top", {"Default", 1, 0}, {"Default", 1, 0}, true},
                      Case{"unknown layer draws on Default", {"NoSuchLayer", 1, 0}, {"Background", 0, 0}, true}));

TEST(SortKeyTest, SortIsStableAndDeterministicAcrossManyCommands) {
    eng::DrawList list;
    // Keys in a scrambled order; equal keys must keep the order they were added in.
    std::vector<SortKey> keys;
    // The keys repeat every 12 steps, so 40 commands hold just 12 different keys: commands 0, 12,
    // 24 and 36 are equal and must stay in that order.
    for (int i = 0; i < 40; ++i) keys.push_back({(i * 7) % 3, (i * 5) % 4, static_cast<float>((i * 3) % 2), 0});
    for (const SortKey& k : keys) list.Begin(k, nullptr);
    list.Sort();
    const auto& order = list.order();
    ASSERT_EQ(order.size(), keys.size());
    for (size_t i = 1; i < order.size(); ++i) {
        const SortKey& a = keys[order[i - 1]];
        const SortKey& b = keys[order[i]];
        EXPECT_FALSE(SortKey::Before(b, a)) << "out of order at " << i;
        // Neither key comes before the other, so they are equal and the command added first must
        // stay first.
        if (!SortKey::Before(a, b)) {
            EXPECT_LT(order[i - 1], order[i]) << "equal keys swapped at " << i;
        }
    }
}

TEST(DrawListBatchTest, NeighboursInDrawingOrderWithOneImageAndBlendMergeIntoOneBatch) {
    auto page = std::make_shared<eng::Image>(4, 4), other = std::make_shared<eng::Image>(4, 4);
    eng::DrawList list;
    auto quad = [&](int order, std::shared_ptr<eng::Image> image, SDL_BlendMode blend, float x) {
        list.Begin({0, order, 0, 0}, std::move(image), blend);
        list.AddQuad({{{x, 0}, {}, {0, 0}}, {{x + 1, 0}, {}, {1, 0}}, {{x + 1, 1}, {}, {1, 1}}, {{x, 1}, {}, {0, 1}}});
    };
    // Added out of order: the sort makes the page's three quads neighbours, then an additive one.
    quad(0, page, SDL_BLENDMODE_BLEND, 0);
    quad(3, other, SDL_BLENDMODE_BLEND, 1);
    quad(1, page, SDL_BLENDMODE_BLEND, 2);
    quad(2, page, SDL_BLENDMODE_BLEND, 3);
    quad(2, page, SDL_BLENDMODE_ADD, 4);
    list.Sort();
    std::vector<size_t> ends;
    // BatchEnd gives the place just past a batch, which is where the next one starts. Sorted, the
    // quads lie at x = 0, 2, 3, 4, 1: three share page and blend, the additive one breaks off, and
    // the other image ends the list.
    for (size_t n = 0; n < list.commands().size(); n = list.BatchEnd(n)) ends.push_back(list.BatchEnd(n));
    EXPECT_EQ(ends, (std::vector<size_t>{3, 4, 5}));

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    list.MergeBatch(0, 3, vertices, indices);
    ASSERT_EQ(vertices.size(), 12u);
    ASSERT_EQ(indices.size(), 18u);
    // Each quad's indices point at its own corners: x 0..1, then 2..3, then 3..4.
    const float left[] = {0, 2, 3};
    // Indices have to be shifted by the vertices already merged: unshifted, the second quad would
    // use corners 0 to 3 and show x 0..1 instead of 2..3.
    for (int q = 0; q < 3; ++q) {
        for (int k = 0; k < 6; ++k) {
            float x = vertices[static_cast<size_t>(indices[static_cast<size_t>(q * 6 + k)])].position.x;
            EXPECT_TRUE(x == left[q] || x == left[q] + 1) << "quad " << q << " index " << k;
        }
    }
}

// Pictures copied onto one page batch together, their coordinates mapped onto their places;
// a command reaching beyond its picture, or clipped by masks, stays a batch of its own.
TEST(DrawListBatchTest, PicturesOnOnePageBatchWithTheirCoordinatesMappedOntoIt) {
    // Pages outlast a test, so it starts with none and leaves none behind.
    eng::AtlasPages::Clear();
    auto picture = [](uint32_t seed) {
        auto image = std::make_shared<eng::Image>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                image->SetPixel(x, y, 0xFF000000u | (seed * 77 + static_cast<uint32_t>(y * 8 + x)));
        eng::AtlasPages::Pack(std::make_shared<eng::Sprite>(image));
        return image;
    };
    auto apple = picture(1), key = picture(2), unpacked = std::make_shared<eng::Image>(8, 8);
    eng::DrawList list;
    // Corners at texel centres: u0..u1 across, v0..v1 down.
    auto quad = [&](std::shared_ptr<eng::Image> image, float u0, float u1, float v0, float v1) {
        // The number of commands so far serves as sorting order, so sorting keeps the order of
        // adding.
        list.Begin({0, static_cast<int>(list.commands().size()), 0, 0}, std::move(image));
        list.AddQuad({{{0, 0}, {}, {u0, v1}}, {{1, 0}, {}, {u1, v1}}, {{1, 1}, {}, {u1, v0}}, {{0, 1}, {}, {u0, v0}}});
    };
    quad(apple, 0.5f / 8, 7.5f / 8, 0.5f / 8, 7.5f / 8);
    quad(key, 2.5f / 8, 5.5f / 8, 1.5f / 8, 6.5f / 8);  // a part of the picture
    quad(apple, 0.5f / 8, 7.5f / 8, 0.5f / 8, 7.5f / 8);
    quad(key, -0.5f, 1.5f, 0, 1);  // beyond the picture: from its own image
    quad(unpacked, 0, 1, 0, 1);
    quad(unpacked, 0, 1, 0, 1);
    quad(apple, 0, 1, 0, 1);
    // The mask applies to the command begun after it, which therefore cannot join the apple quad
    // before it.
    list.SetMask(eng::MaskMode::Inside);
    list.AddMaskQuad(apple, {{{0, 0}, {}, {0, 0}}, {{1, 0}, {}, {1, 0}}, {{1, 1}, {}, {1, 1}}, {{0, 1}, {}, {0, 1}}});
    quad(key, 0, 1, 0, 1);
    list.Sort();
    std::vector<size_t> ends;
    for (size_t n = 0; n < list.commands().size(); n = list.BatchEnd(n)) ends.push_back(list.BatchEnd(n));
    // Apple, key and apple share a page; the key reaching outside 0..1 stands alone; the two
    // unpacked quads share their own image; the last apple and the masked key stay apart.
    EXPECT_EQ(ends, (std::vector<size_t>{3, 4, 6, 7, 8}));

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    list.MergeBatch(0, 3, vertices, indices);
    ASSERT_EQ(vertices.size(), 12u);
    const eng::Image& page = *eng::AtlasPages::Find(*apple)->page;
    for (size_t q = 0; q < 3; ++q) {
        const eng::Image& own = q == 1 ? *key : *apple;
        // Compares the first corner of each quad. For the key that is texel (2, 6), value 2 x 77 +
        // 6 x 8 + 2 = 204, which the page must show at the mapped place.
        const auto& original = list.vertices()[list.InOrder(q).firstVertex];
        const SDL_Vertex& mapped = vertices[q * 4];
        auto texel = [](float t, int size) { return static_cast<int>(std::floor(t * static_cast<float>(size))); };
        EXPECT_EQ(page.Pixel(texel(mapped.tex_coord.x, page.width()), texel(mapped.tex_coord.y, page.height())),
                  own.Pixel(texel(original.tex_coord.x, 8), texel(original.tex_coord.y, 8)))
            << "quad " << q;
    }
    eng::AtlasPages::Clear();
}

TEST(SortingLayersTest, ReplacedListKeepsDefaultAndOrdersByPlace) {
    // Other tests name layers of the present list, so it is put back at the end. The checks are
    // EXPECTs, which let the test run on to that line even when one fails.
    auto saved = eng::SortingLayers::Names();
    eng::SortingLayers::Set({"Back", "Front"});
    EXPECT_EQ(eng::SortingLayers::IndexOf("Default"), 0);
    EXPECT_LT(eng::SortingLayers::IndexOf("Back"), eng::SortingLayers::IndexOf("Front"));
    EXPECT_EQ(eng::SortingLayers::IndexOf("Missing"), 0);
    eng::SortingLayers::Set(saved);
}

}  // namespace

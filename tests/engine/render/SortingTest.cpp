// Drawing order: sorting layer, then sorting order, then depth (farther first), then creation
// order. Two overlapping squares of different colours; the one on top shows in the middle.

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using eng::Color;
using eng::SortKey;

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

INSTANTIATE_TEST_SUITE_P(
    Table, SortingTest,
    ::testing::Values(
        Case{"later layer wins over higher order", {"Foreground", 0, 0}, {"UI", -5, 0}, true},
        Case{"earlier layer loses whatever the order", {"UI", -5, 0}, {"Foreground", 50, 0}, false},
        Case{"same layer: higher order on top", {"Default", 3, 0}, {"Default", 2, 0}, false},
        Case{"same order: nearer (smaller z) on top", {"Default", 1, -1}, {"Default", 1, 2}, false},
        Case{"same order, same z: made later on top", {"Default", 1, 0}, {"Default", 1, 0}, true},
        Case{"unknown layer draws on Default", {"NoSuchLayer", 1, 0}, {"Background", 0, 0}, true}));

TEST(SortKeyTest, SortIsStableAndDeterministicAcrossManyCommands) {
    eng::DrawList list;
    // Keys in a scrambled order; equal keys must keep the order they were added in.
    std::vector<SortKey> keys;
    for (int i = 0; i < 40; ++i)
        keys.push_back({(i * 7) % 3, (i * 5) % 4, static_cast<float>((i * 3) % 2), 0});
    for (const SortKey& k : keys) list.Begin(k, nullptr);
    list.Sort();
    const auto& order = list.order();
    ASSERT_EQ(order.size(), keys.size());
    for (size_t i = 1; i < order.size(); ++i) {
        const SortKey& a = keys[order[i - 1]];
        const SortKey& b = keys[order[i]];
        EXPECT_FALSE(SortKey::Before(b, a)) << "out of order at " << i;
        if (!SortKey::Before(a, b)) {
            EXPECT_LT(order[i - 1], order[i]) << "equal keys swapped at " << i;
        }
    }
}

TEST(SortingLayersTest, ReplacedListKeepsDefaultAndOrdersByPlace) {
    auto saved = eng::SortingLayers::Names();
    eng::SortingLayers::Set({"Back", "Front"});
    EXPECT_EQ(eng::SortingLayers::IndexOf("Default"), 0);
    EXPECT_LT(eng::SortingLayers::IndexOf("Back"), eng::SortingLayers::IndexOf("Front"));
    EXPECT_EQ(eng::SortingLayers::IndexOf("Missing"), 0);
    eng::SortingLayers::Set(saved);
}

}  // namespace

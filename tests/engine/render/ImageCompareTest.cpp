// The golden-picture comparison: what counts as a difference, with and without edge shifts.

#include <gtest/gtest.h>

#include "engine/render/ImageCompare.h"

namespace {
using eng::Image;
using eng::ImageCompare;

// A 20 x 20 white picture with a black square from (x, y), size 6.
std::shared_ptr<Image> Square(int x, int y) {
    auto image = std::make_shared<Image>(20, 20);
    SDL_FillRect(image->surface(), nullptr, 0xFFFFFFFFu);
    SDL_Rect r{x, y, 6, 6};
    SDL_FillRect(image->surface(), &r, 0xFF000000u);
    return image;
}

TEST(ImageCompareTest, CountsPixelsBeyondTheToleranceAllowingShiftedEdges) {
    auto base = Square(5, 5);
    auto faint = Square(5, 5);
    faint->SetPixel(0, 0, 0xFFF0F0F0u);  // off by 15 in each colour channel
    struct Case {
        const char* what;
        std::shared_ptr<Image> other;
        int tolerance, shift, differing;
    } cases[] = {
        {"identical", Square(5, 5), 0, 0, 0},
        {"a faint change within the tolerance", faint, 20, 0, 0},
        {"the same change beyond it", faint, 10, 0, 1},
        {"moved by one pixel, strict", Square(6, 5), 0, 0, 12},
        {"moved by one pixel, edges may shift", Square(6, 5), 0, 1, 0},
        {"moved by three pixels is still a difference", Square(8, 5), 0, 1, 32},  // corners match diagonally
        {"a missing square is a difference", Square(30, 30), 0, 1, 36},
    };
    for (const Case& c : cases) {
        auto d = ImageCompare::Compare(*base, *c.other, c.tolerance, c.shift);
        EXPECT_TRUE(d.sameSize) << c.what;
        EXPECT_EQ(d.differingPixels, c.differing) << c.what << ": " << d.Describe(c.tolerance);
        EXPECT_EQ(d.Within(0.0), c.differing == 0) << c.what;
    }
    Image small(10, 20);
    EXPECT_FALSE(ImageCompare::Compare(*base, small, 255).Within(1.0));
}

}  // namespace

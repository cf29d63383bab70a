// The sky behind levels and menus, drawn from the shipped prefab: a soft vertical gradient from
// the palette's top colour to its bottom one, with no visible edge anywhere.

#include <gtest/gtest.h>

#include <string>

#include "engine/classes/EngineClasses.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using SkyTest = test::RenderFixture;

TEST_F(SkyTest, TheBackgroundIsASoftGradientFromTopToBottomColour) {
    eng::RegisterEngineClasses();
    eng::Resources::SetContentDir(std::string(EUREKA_SOURCE_DIR) + "/content");
    eng::Template::ClearCache();
    std::string error;
    auto sky = eng::Template::Load("prefabs/level/background", error);
    ASSERT_TRUE(sky) << error;
    sky->Instantiate();
    auto image = Draw();
    const int x = image->width() / 2, last = image->height() - 1;
    // #7EC8F8 at the top, #B9E4FF at the bottom, within a step of the ramp.
    test::Rgba top = test::At(*image, x, 0), bottom = test::At(*image, x, last);
    EXPECT_NEAR(top.r, 0x7E, 3);
    EXPECT_NEAR(top.g, 0xC8, 3);
    EXPECT_NEAR(bottom.r, 0xB9, 3);
    EXPECT_NEAR(bottom.b, 0xFF, 3);
    // Lighter row by row (give or take a level of rounding), never by more than a couple of
    // levels at once: two flat bands jump by 59.
    for (int y = 1; y <= last; ++y) {
        int above = test::At(*image, x, y - 1).r, here = test::At(*image, x, y).r;
        ASSERT_GE(here, above - 1) << "row " << y;
        ASSERT_LE(here - above, 2) << "a hard edge at row " << y;
    }
    // Level across: the gradient is vertical only.
    EXPECT_EQ(test::At(*image, 0, image->height() / 2).r, test::At(*image, image->width() - 1, image->height() / 2).r);
}

}  // namespace

// Sprites by name: each source, the shared cache, bad names, nine-slice drawing and flipping.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/ImageCompare.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using eng::SpriteLibrary;

TEST(SpriteLibraryTest, ShapesAreOneUnitWhiteAndOpaqueWhereExpected) {
    struct Case {
        const char* name;
        float w, h;
        bool centreOpaque;
    } cases[] = {{"shape:circle", 1, 1, true},   {"shape:rect", 1, 1, true},  {"shape:roundrect", 1, 1, true},
                 {"shape:triangle", 1, 1, true}, {"shape:ring", 1, 1, false}, {"shape:star", 1, 1, true},
                 {"shape:capsule", 1, 2, true},  {"shape:fade", 1, 1, false}};
    for (const Case& c : cases) {
        eng::SpritePtr s = SpriteLibrary::Get(c.name);
        ASSERT_TRUE(s) << c.name;
        EXPECT_FLOAT_EQ(s->size().x, c.w) << c.name;
        EXPECT_FLOAT_EQ(s->size().y, c.h) << c.name;
        const auto& img = *s->image();
        uint32_t centre = img.Pixel(img.width() / 2, img.height() / 2);
        EXPECT_EQ((centre >> 24) > 200, c.centreOpaque) << c.name;
        if (c.centreOpaque) {
            EXPECT_EQ(centre & 0xFFFFFF, 0xFFFFFFu) << c.name << " is not white";
        }
        // Crisp on a 1080 x 1920 screen (192 pixels per unit at camera size 5).
        if (std::string(c.name) != "shape:rect") {
            EXPECT_GE(s->pixelsPerUnit(), 192) << c.name;
        }
    }
    // Round shapes have transparent corners, the square has none.
    auto corner = [](const char* n) { return SpriteLibrary::Get(n)->image()->Alpha(1, 1); };
    EXPECT_EQ(corner("shape:circle"), 0);
    EXPECT_EQ(corner("shape:roundrect"), 0);
    EXPECT_EQ(corner("shape:rect"), 255);
}

TEST(SpriteLibraryTest, EmojiImagesAndTheCache) {
    eng::SpritePtr apple = SpriteLibrary::Get("emoji:🍎");
    ASSERT_TRUE(apple);
    EXPECT_NEAR(apple->size().y, 1.0f, 1e-4f);
    EXPECT_EQ(SpriteLibrary::Get("emoji:🍎"), apple) << "the same name must give the shared sprite";
    EXPECT_EQ(apple->name(), "emoji:🍎");

    eng::SpritePtr card = SpriteLibrary::Get("image:ui/card.png");
    ASSERT_TRUE(card) << "content/images/ui/card.png";
    EXPECT_TRUE(card->border().Any()) << "the card's .json sets nine-slice borders";

    std::vector<std::string> errors;
    eng::log::SetCapture([&](std::string_view line, bool isError) {
        if (isError) errors.emplace_back(line);
    });
    for (const char* bad : {"shape:dodecagon", "image:nope/missing.png", "sprite-without-kind"}) {
        EXPECT_FALSE(SpriteLibrary::Get(bad)) << bad;
        EXPECT_FALSE(SpriteLibrary::Get(bad)) << bad;
    }
    eng::log::SetCapture(nullptr);
    ASSERT_EQ(errors.size(), 3u) << "each bad name is logged once";
    EXPECT_NE(errors[0].find("circle"), std::string::npos) << "names the known shapes: " << errors[0];
}

TEST(SpriteShapeTest, EdgesFollowTheOpaquePixels) {
    eng::SpritePtr circle = SpriteLibrary::Get("shape:circle");
    ASSERT_FALSE(circle->EdgePoints().empty());
    for (eng::Vec2 p : circle->EdgePoints()) EXPECT_NEAR(p.Length(), 0.5f, 0.02f);
    // Texture coordinates: the local bottom-left corner is the image's bottom-left (v = 1).
    eng::Vec2 uv = circle->UvOf(circle->min());
    EXPECT_FLOAT_EQ(uv.x, 0);
    EXPECT_FLOAT_EQ(uv.y, 1);
}

TEST(SpriteLibraryTest, EmojiAndShapesAreCopiedOntoAPageWithTheirEdgesRepeatedAround) {
    SpriteLibrary::Clear();
    eng::SpritePtr apple = SpriteLibrary::Get("emoji:🍎");
    eng::SpritePtr circle = SpriteLibrary::Get("shape:circle");
    eng::SpritePtr square = SpriteLibrary::Get("shape:rect");
    ASSERT_TRUE(apple && circle && square);
    const eng::AtlasPlacement* a = eng::AtlasPages::Find(*apple->image());
    const eng::AtlasPlacement* c = eng::AtlasPages::Find(*circle->image());
    const eng::AtlasPlacement* q = eng::AtlasPages::Find(*square->image());
    ASSERT_TRUE(a && c && q);
    EXPECT_EQ(a->page, c->page);
    EXPECT_EQ(c->page, q->page);
    EXPECT_EQ(eng::AtlasPages::pageCount(), 1u);
    // The sprites keep their own pictures; the page holds copies, apart from each other.
    EXPECT_EQ(circle->rect().w, circle->image()->width());
    auto place = [](const eng::AtlasPlacement* p) {
        return SDL_Rect{p->from.x + p->dx, p->from.y + p->dy, p->from.w, p->from.h};
    };
    SDL_Rect pa = place(a), pc = place(c), pq = place(q);
    EXPECT_FALSE(SDL_HasIntersection(&pa, &pc) || SDL_HasIntersection(&pc, &pq) || SDL_HasIntersection(&pa, &pq));
    const eng::Image& page = *q->page;
    for (int y = 0; y < pc.h; y += 7)
        for (int x = 0; x < pc.w; x += 7) ASSERT_EQ(page.Pixel(pc.x + x, pc.y + y), circle->image()->Pixel(x, y));
    // The square is opaque to its edge, and so is the gutter beside it: filtering keeps it hard.
    EXPECT_EQ(page.Alpha(pq.x - 1, pq.y + 10), 255);
    EXPECT_EQ(page.Alpha(pq.x + pq.w + eng::AtlasPages::GUTTER - 1, pq.y + pq.h), 255);
    EXPECT_EQ(page.Alpha(pq.x - eng::AtlasPages::GUTTER - 1, pq.y), 0) << "beyond the gutter";

    // Off, pictures stay off the pages; a picture too large for a page always does.
    SpriteLibrary::Clear();
    eng::AtlasPages::SetEnabled(false);
    EXPECT_FALSE(eng::AtlasPages::Find(*SpriteLibrary::Get("shape:circle")->image()));
    eng::AtlasPages::SetEnabled(true);
    auto big = std::make_shared<eng::Sprite>(std::make_shared<eng::Image>(600, 40));
    eng::AtlasPages::Pack(big);
    EXPECT_FALSE(eng::AtlasPages::Find(*big->image()));
    SpriteLibrary::Clear();
}

using SpriteDrawTest = test::RenderFixture;

TEST_F(SpriteDrawTest, SpritesOfOnePageDrawAsOneBatchAndLookAsOnTheirOwn) {
    // Emoji and shapes interleaved in drawing order, some turned, some shrunk, one sliced.
    const char* names[] = {"emoji:🍎", "shape:circle", "emoji:🔑", "shape:star", "shape:roundrect", "emoji:⭐"};
    auto scene = [&] {
        for (int i = 0; i < 12; ++i) {
            auto* sr =
                Make("s", {-2.0f + (i % 4) * 1.3f, -3.0f + (i / 4) * 2.2f, 0})->AddComponent<eng::SpriteRenderer>();
            sr->SetSprite(names[i % 6]);
            sr->sortingOrder = i;
            sr->color = {1, 0.4f + 0.05f * i, 1, 1};
            sr->transform()->SetLocalScale({i % 3 == 0 ? 0.3f : 1.1f, i % 3 == 0 ? 0.3f : 1.1f, 1});
            if (i % 4 == 1) sr->transform()->SetLocalEulerAngles({0, 0, 30.0f * i});
            if (i == 4) {
                sr->drawMode = eng::SpriteDrawMode::Sliced;
                sr->size = {1.5f, 0.8f};
            }
        }
    };
    SpriteLibrary::Clear();
    eng::AtlasPages::SetEnabled(false);
    scene();
    auto alone = Draw();
    int aloneCalls = render->device().drawCalls();
    eng::AtlasPages::SetEnabled(true);
    SpriteLibrary::Clear();
    MakeWorld(180, 320);
    scene();
    auto packed = Draw();
    EXPECT_EQ(aloneCalls, 12);
    EXPECT_EQ(render->device().drawCalls(), 1);
    // The software renderer draws each picture of the batch from its own image: the very pixels.
    eng::ImageDifference d = eng::ImageCompare::Compare(*packed, *alone, 0);
    EXPECT_EQ(d.differingPixels, 0) << d.Describe(0);
    SpriteLibrary::Clear();
}

TEST_F(SpriteDrawTest, SlicedPanelKeepsItsCornersRoundWhenStretched) {
    auto* panel = Make("panel")->AddComponent<eng::SpriteRenderer>();
    panel->SetSprite("shape:roundrect");
    panel->drawMode = eng::SpriteDrawMode::Sliced;
    panel->size = {5, 2};
    panel->color = {0, 0, 0, 1};
    auto image = Draw();
    // 32 pixels per unit: the panel spans x 10..170 and y 128..192; corners stay a quarter unit round.
    EXPECT_EQ(test::At(*image, 11, 129).r, 255) << "corner pixel should be background";
    EXPECT_EQ(test::At(*image, 90, 129).r, 0) << "top edge should be filled";
    EXPECT_EQ(test::At(*image, 11, 160).r, 0) << "left edge should be filled";
    panel->drawMode = eng::SpriteDrawMode::Simple;
    panel->transform()->SetLocalScale({5, 2, 1});
    image = Draw();
    // Stretched without slicing, the corner rounding grows five times wider.
    EXPECT_EQ(test::At(*image, 20, 132).r, 255);
}

TEST_F(SpriteDrawTest, SlicedPanelHasNoSeamAtAnyScreenSize) {
    // At these sizes the slices' edges fall between pixels; the software renderer must still
    // cover every pixel inside the panel.
    const std::pair<int, int> sizes[] = {{1080, 1920}, {540, 1140}, {540, 1200}, {540, 960}, {411, 853}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        MakeWorld(w, h);
        auto* panel = Make("panel", {0.137f, -0.291f, 0})->AddComponent<eng::SpriteRenderer>();
        panel->SetSprite("shape:roundrect");
        panel->drawMode = eng::SpriteDrawMode::Sliced;
        panel->size = {3.77f, 2.93f};
        panel->color = {0, 0, 0, 1};
        auto image = Draw();
        float ppu = h / 10.0f;
        // Inside the panel, away from its rounded corners (a quarter unit) by two pixels.
        float inset = 0.25f * ppu + 2;
        int x0 = static_cast<int>(w / 2.0f + (0.137f - 3.77f / 2) * ppu + inset);
        int x1 = static_cast<int>(w / 2.0f + (0.137f + 3.77f / 2) * ppu - inset);
        int y0 = static_cast<int>(h / 2.0f - (-0.291f + 2.93f / 2) * ppu + inset);
        int y1 = static_cast<int>(h / 2.0f - (-0.291f - 2.93f / 2) * ppu - inset);
        int light = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) light += test::At(*image, x, y).r > 64;
        EXPECT_EQ(light, 0);
    }
}

TEST_F(SpriteDrawTest, EdgesScaledOverTheirOwnColourShowNoDarkFringe) {
    // White shapes drawn by a filtering renderer over white, stretched, turned and sliced smaller
    // than their borders: their edges mix with the clear pixels beside them, which must not be black.
    MakeWorld(720, 1280);
    struct Case {
        const char* shape;
        eng::SpriteDrawMode mode;
        eng::Vec2 size;
        float degrees;
    } cases[] = {
        {"shape:roundrect", eng::SpriteDrawMode::Sliced, {2.9f, 0.37f}, 0},
        {"shape:roundrect", eng::SpriteDrawMode::Simple, {1, 1}, 17},
        {"shape:circle", eng::SpriteDrawMode::Simple, {1, 1}, 17},
        {"shape:ring", eng::SpriteDrawMode::Simple, {1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        auto* o = Make(c.shape, {0.13f, 0.29f, 0})->AddComponent<eng::SpriteRenderer>();
        o->SetSprite(c.shape);
        o->drawMode = c.mode;
        o->size = c.size;
        if (c.mode == eng::SpriteDrawMode::Simple) o->transform()->SetLocalScale({2.37f, 1.71f, 1});
        o->transform()->SetLocalEulerAngles({0, 0, c.degrees});
        auto image = Draw();
        int darkest = 255;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x) darkest = std::min(darkest, test::At(*image, x, y).r);
        EXPECT_GE(darkest, 250);
        world->Destroy(o->gameObject());
    }
    // A loaded picture: the clear pixels beside its colour take that colour, still fully clear.
    eng::Image saved(8, 8);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) saved.SetPixel(x, y, 0xFF3366CCu);
    std::string path = ::testing::TempDir() + "bleed.png", error;
    ASSERT_TRUE(saved.SavePng(path));
    auto loaded = eng::Image::Load(path, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->Pixel(3, 3), 0xFF3366CCu);
    EXPECT_EQ(loaded->Pixel(1, 3), 0x003366CCu) << "beside the colour: its colour, clear";
    EXPECT_EQ(loaded->Pixel(0, 0), 0x003366CCu) << "three pixels deep";
}

TEST_F(SpriteDrawTest, FlipMirrorsAroundThePivot) {
    auto* tri = Make("tri")->AddComponent<eng::SpriteRenderer>();
    tri->SetSprite("shape:triangle");  // point up
    tri->color = {0, 0, 0, 1};
    tri->transform()->SetLocalScale({4, 4, 1});
    auto up = Draw();
    tri->flipY = true;
    auto down = Draw();
    // Near the top of the square the upward triangle is thin, the flipped one wide.
    int row = 160 - 60, wideUp = 0, wideDown = 0;
    for (int x = 0; x < 180; ++x) {
        wideUp += test::At(*up, x, row).r < 128;
        wideDown += test::At(*down, x, row).r < 128;
    }
    EXPECT_LT(wideUp, 20);
    EXPECT_GT(wideDown, 100);
}

}  // namespace

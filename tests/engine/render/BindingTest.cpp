// The render components as data sets them: every field form a file may use, and the errors a
// bad sprite, font or range gives, with the place in the file.

#include <gtest/gtest.h>

#include "engine/classes/EngineClasses.h"
#include "engine/data/LoadJob.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// Feeds JSON text for one object through the loader, then checks either the component fields it
// set or the errors it reported. Load runs the whole job in one go, hands the errors to the caller
// and attaches the resulting tree, so a test works on a live object. One test needs a load without
// errors and compares values; the other walks a table of bad values, each of which must give
// exactly one error with a matching place and reason.
class BindingTest : public test::RenderFixture {
protected:
    void SetUp() override {
        // Runs before every test in the fixture, so registration has to bear being repeated within
        // one process.
        eng::RegisterEngineClasses();
        RenderFixture::SetUp();
    }
    // Loads one object from text; returns it (attached) and the errors.
    eng::GameObject* Load(const std::string& text, std::vector<eng::LoadError>& errors) {
        auto job = eng::LoadJob::FromText(text, "inline.json", eng::LoadJob::Kind::Object);
        job.RunToEnd();
        // Handed out before returning because the job, which holds the list, is destroyed at the
        // end of this function.
        errors = job.errors();
        // Null means the text gave no tree; the errors are already filled in by then, so a caller
        // can still see why.
        return job.hasTree() ? job.AttachTo(nullptr) : nullptr;
    }
};

TEST_F(BindingTest, FieldsReadInEveryForm) {
    std::vector<eng::LoadError> errors;
    eng::GameObject* o = Load(R"({ "name": "Thing", "layer": 8,
        "components": [
          { "type": "SpriteRenderer", "sprite": "emoji:🔑", "color": "#FF000080", "flipX": true,
            "drawMode": "Sliced", "size": [3, 1], "maskInteraction": "VisibleOutsideMask",
            "sortingLayerName": "Foreground", "sortingOrder": 7 },
          { "type": "ParticleSystem", "startSize": 0.5, "startSpeed": [1, 2], "startColor": ["#FF0000", [0, 0, 1]],
            "bursts": [ { "time": 0.5, "count": 12, "cycles": 3, "interval": 0.2 } ], "shape": "Box",
            "shapeSprite": "@:SpriteRenderer", "randomSeed": 9, "simulationSpace": "World" },
          { "type": "TextRenderer", "text": "表情", "font": "font:default", "alignment": "Right" },
          { "type": "LineRenderer", "positions": [[0, 0], [1, 2, 3]], "loop": true },
          { "type": "Camera", "cullingMask": ["Default", "UI"], "clearFlags": "Nothing" } ] })",
                              errors);
    // Stops the test here on null, since every check below goes through this pointer.
    ASSERT_TRUE(o);
    EXPECT_TRUE(errors.empty()) << eng::JoinErrors(errors);
    auto* sr = o->GetComponent<eng::SpriteRenderer>();
    ASSERT_TRUE(sr && sr->sprite());
    EXPECT_EQ(sr->sprite()->name(), "emoji:🔑");
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502, hence the
    // tolerance.
    EXPECT_NEAR(sr->color.a, 0.5f, 0.01f);
    EXPECT_TRUE(sr->flipX);
    EXPECT_EQ(sr->drawMode, eng::SpriteDrawMode::Sliced);
    EXPECT_EQ(sr->maskInteraction, eng::SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(sr->sortingOrder, 7);
    auto* ps = o->GetComponent<eng::ParticleSystem>();
    // A single number fills both ends of a range, so 0.5 reads as min 0.5 and max 0.5, while the
    // pair [1, 2] keeps its two ends.
    EXPECT_EQ(ps->startSize.min, 0.5f);
    EXPECT_EQ(ps->startSize.max, 0.5f);
    EXPECT_EQ(ps->startSpeed.max, 2.0f);
    // Neither colour in the file gives an alpha, and both the hex form and the three-number form
    // must then come out opaque.
    EXPECT_EQ(ps->startColor.min, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(ps->startColor.max, (eng::Color{0, 0, 1, 1}));
    ASSERT_EQ(ps->bursts.size(), 1u);
    EXPECT_EQ(ps->bursts[0].cycles, 3);
    // Compares pointers: the reference has to resolve to the renderer on this same object, not to
    // a copy.
    EXPECT_EQ(ps->shapeSprite.Get(), sr);
    EXPECT_EQ(ps->randomSeed, 9u);
    EXPECT_EQ(o->GetComponent<eng::TextRenderer>()->alignment, eng::TextAlign::Right);
    EXPECT_EQ(o->GetComponent<eng::LineRenderer>()->positions()[1], (eng::Vec3{1, 2, 3}));
    auto* cam = o->GetComponent<eng::Camera>();
    // Each layer name turns into one bit: Default is bit 0 and UI is bit 5, so the mask is 1 + 32
    // = 33.
    EXPECT_EQ(cam->cullingMask, (1u << 0) | (1u << 5));
    EXPECT_EQ(cam->clearFlags, eng::Camera::ClearFlags::Nothing);
}

TEST_F(BindingTest, BadValuesAreErrorsAtTheirPlace) {
    struct Case {
        const char* component;
        const char* pointer;
        const char* says;
    } cases[] = {
        {R"({ "type": "SpriteRenderer", "sprite": "shape:hexagon" })", "/components/0/sprite",
         "unknown shape; known shapes are circle"},
        {R"({ "type": "TextRenderer", "font": "font:comic" })", "/components/0/font", "no such font"},
        {R"({ "type": "ParticleSystem", "startSize": [1, 2, 3] })", "/components/0/startSize", "[min, max]"},
        {R"({ "type": "ParticleSystem", "bursts": [ { "tme": 1 } ] })", "/components/0/bursts/0/tme",
         "unknown burst key"},
        {R"({ "type": "SpriteRenderer", "drawMode": "Tiled" })", "/components/0/drawMode", "Tiled"},
        {R"({ "type": "Camera", "targetTexture": "shape:circle" })", "/components/0/targetTexture",
         "expected a render target"},
        {R"({ "type": "Camera", "targetTexture": "target:water@0x100" })", "/components/0/targetTexture",
         "expected target:<name>@<width>x<height>"},
        {R"({ "type": "SpriteRenderer", "sprite": "target:water@64x64x" })", "/components/0/sprite",
         "expected target:<name>@<width>x<height>"},
    };
    for (const Case& c : cases) {
        std::vector<eng::LoadError> errors;
        Load(std::string(R"({ "components": [ )") + c.component + " ] }", errors);
        // Must be an assert, because errors[0] is read next. Asking for exactly one also catches a
        // single bad value that sets off further errors.
        ASSERT_EQ(errors.size(), 1u) << c.component << "\n" << eng::JoinErrors(errors);
        EXPECT_EQ(errors[0].pointer, c.pointer) << errors[0].Text();
        // Only a part of the reason is matched, so the wording around it can change without
        // breaking the case.
        EXPECT_NE(errors[0].reason.find(c.says), std::string::npos) << errors[0].Text();
    }
}

}  // namespace

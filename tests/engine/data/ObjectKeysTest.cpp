/*
 * Follows object settings through loading, JSON output, the text dump and Instantiate. Json values
 * are compared where the content matters, and exact text where the dump's layout matters. The
 * checks lean on defaults being left out of the written file, which the last test confirms: a key
 * that appears there was really read.
 */
#include "engine/data/ObjectKeys.h"

#include <gmock/gmock.h>

#include "engine/data/Instantiate.h"
#include "engine/data/SceneDump.h"
#include "tests/engine/data/DataFixture.h"

using namespace eng;
using testing::HasSubstr;

namespace {

using ObjectKeysTest = test::DataTest;

// Every object setting away from its default, on a root and on a child. A setting added to
// ObjectKeys() needs a line here; the first test says so.
const char* EVERY_SETTING = R"({
  "name": "Root", "tag": "Player", "layer": "IsSet", "active": false, "keepOnSceneLoad": true,
  "position": [1, 2, 3], "rotation": [10, 20, 30], "scale": [2, 3, 4],
  "children": [ { "name": "Child", "tag": "Ball", "layer": 8, "active": false, "keepOnSceneLoad": true,
                  "position": [-1, 0.5], "rotation": 15, "scale": 0.5 } ] })";

TEST_F(ObjectKeysTest, EverySettingIsReadWrittenAndShown) {
    GameObject* root = Load(EVERY_SETTING);
    ASSERT_NE(root, nullptr);
    Json file = SceneDump::ToJson(root);
    std::string text = SceneDump::Dump(root);
    for (const ObjectKey& key : ObjectKeys()) {
        EXPECT_TRUE(file.contains(key.name)) << key.name << " is not read, or not written; or EVERY_SETTING lacks it";
        EXPECT_TRUE(file["children"][0].contains(key.name)) << key.name;
        // A key without a label is not looked for in the dump. The leading space keeps a label
        // from matching the tail of another word.
        if (key.label) {
            EXPECT_THAT(text, HasSubstr(std::string(" ") + key.label)) << key.name;
        }
    }
    // Layer "IsSet" is shown by its number, 13.
    EXPECT_THAT(text,
                HasSubstr("Root tag=Player layer=13 inactive keep pos=[1, 2, 3] rot=[10, 20, 30] scale=[2, 3, 4]"));
    EXPECT_THAT(
        text,
        HasSubstr("  Child tag=Ball layer=8 inactive keep pos=[-1, 0.5, 0] rot=[0, 0, 15] scale=[0.5, 0.5, 0.5]"));
}

TEST_F(ObjectKeysTest, AWrittenObjectLoadsBackAndACopyHasTheSameSettings) {
    GameObject* root = Load(EVERY_SETTING);
    ASSERT_NE(root, nullptr);
    Json file = SceneDump::ToJson(root);
    GameObject* again = Load(file.dump());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(SceneDump::ToJson(again), file);
    // Comparing with the same JSON covers the copy's child too, not just its root.
    EXPECT_EQ(SceneDump::ToJson(Instantiate(root, nullptr)), file);
}

TEST_F(ObjectKeysTest, DefaultsAreLeftOutOfTheFile) {
    GameObject* root = Load(R"({"name": "Plain", "children": [{"name": ""}]})");
    ASSERT_NE(root, nullptr);
    // An empty name is still written, so the nameless child does not turn into a bare {}. The dump
    // shows it as a pair of quotes.
    EXPECT_EQ(SceneDump::ToJson(root), Json::parse(R"({"name": "Plain", "children": [{"name": ""}]})"));
    EXPECT_EQ(SceneDump::Dump(root), "Plain\n  \"\"\n");
}

}  // namespace

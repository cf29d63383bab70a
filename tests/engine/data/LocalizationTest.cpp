/*
 * Checks text lookup, language switching and table checking in Localization, and the JSON strings
 * made by EventDetails. Localization keeps its tables and current language in state shared between
 * tests, so the fixture resets it before and after each one and loads two small tables with the
 * same keys. English is what the tests read until SetLanguage is called. The EventDetails test
 * needs none of this and runs without the fixture.
 */
#include "engine/data/Localization.h"

#include <gmock/gmock.h>

#include "engine/data/EventDetails.h"
#include "engine/data/JsonDocument.h"
#include "tests/engine/data/DataFixture.h"

using namespace eng;
using testing::HasSubstr;

namespace {

struct LocalizationTest : test::DataTest {
    void SetUp() override {
        DataTest::SetUp();
        Localization::Reset();
        ASSERT_TRUE(Localization::AddTable("en", R"({"$meta": {"name": "English", "font": "default"},
            "Common": {"LevelText": "Level", "Mode": "Mode", "a/b": "slash"}})")
                        .empty());
        ASSERT_TRUE(Localization::AddTable("vi", R"({"$meta": {"name": "Tiếng Việt", "font": "vi-font"},
            "Common": {"LevelText": "Màn", "Mode": "Chế độ", "a/b": "gạch"}})")
                        .empty());
    }
    void TearDown() override {
        Localization::Reset();
        DataTest::TearDown();
    }
};

TEST_F(LocalizationTest, KeyPathFindsTheSameTextWithOrWithoutTheLeadingSlash) {
    EXPECT_EQ(Localization::Get("/Common/LevelText"), "Level");
    EXPECT_EQ(Localization::Get("Common/Mode"), "Mode");
    // The path follows JSON pointer rules, where "~1" stands for a slash inside a key: this finds
    // the one key "a/b", not a group "a".
    EXPECT_EQ(Localization::Get("/Common/a~1b"), "slash");
    EXPECT_TRUE(Localization::Has("Common/LevelText"));
    EXPECT_FALSE(Localization::Has("/Common"));  // a group, not a text
}

TEST_F(LocalizationTest, MissingKeyShowsTheKeyPathAndIsLoggedOnce) {
    CaptureLog();
    // Four lookups but three distinct paths, hence three log lines below. "Common" is a group, and
    // "~9" is not a valid JSON pointer escape; both come back as given.
    for (const char* key : {"/Common/Nope", "/Common/Nope", "Common", "/~9bad"}) EXPECT_EQ(Localization::Get(key), key);
    auto said = std::count_if(logLines.begin(), logLines.end(),
                              [](const std::string& l) { return l.find("\"/Common/Nope\"") != std::string::npos; });
    EXPECT_EQ(said, 1);
    EXPECT_EQ(logLines.size(), 3u);
}

TEST_F(LocalizationTest, LanguageChangeSwitchesTextsFontAndTellsLiveSubscribers) {
    std::vector<std::string> heard;
    GameObject* label = world.CreateObject("Label");
    Localization::Subscribe(label, [&] { heard.push_back("label " + Localization::Get("/Common/LevelText")); });
    int id = Localization::Subscribe(nullptr, [&] { heard.push_back("service"); });

    EXPECT_TRUE(Localization::SetLanguage("vi"));
    EXPECT_EQ(Localization::Language(), "vi");
    EXPECT_EQ(Localization::DefaultFont(), "vi-font");
    EXPECT_EQ(Localization::DisplayName("en"), "English");
    // The label hears the Vietnamese text, so the language has already changed when subscribers
    // are called, and they are called in the order they subscribed.
    EXPECT_EQ(heard, (std::vector<std::string>{"label Màn", "service"}));

    world.DestroyImmediate(label);
    Localization::Unsubscribe(id);
    EXPECT_TRUE(Localization::SetLanguage("en"));
    // Still 2: the label's subscription ended with its object, the other with Unsubscribe.
    EXPECT_EQ(heard.size(), 2u);

    CaptureLog();
    EXPECT_FALSE(Localization::SetLanguage("zz"));
    EXPECT_EQ(Localization::Language(), "en");
    EXPECT_THAT(logLines.back(), HasSubstr("no table for language \"zz\""));
}

TEST_F(LocalizationTest, CheckReportsBadLeavesAndKeysMissingFromOrAddedToTheReference) {
    std::string error;
    auto reference = JsonDocument::Parse(R"({"Common": {"LevelText": "Level", "Mode": "Mode"}, "Top": "x"})", error);
    auto table = JsonDocument::Parse(
        R"({"$meta": {"name": 1}, "Common": {"LevelText": 3, "Only": "z"}, "Top": "y", "Mine": {"A": "b"}})", error);
    ASSERT_TRUE(reference && table) << error;
    std::vector<LoadError> errors = Localization::Check(table->root(), "xx.json", &reference->root());
    std::vector<std::string> pointers;
    for (const LoadError& e : errors) pointers.push_back(e.pointer);
    // The group "/Mine" is reported once, not leaf by leaf, and "/Top" is a text in both tables
    // and so is absent. The order of the errors is left open.
    EXPECT_THAT(pointers, testing::UnorderedElementsAre("/$meta/name", "/Common/LevelText", "/Common/Mode",
                                                        "/Common/Only", "/Mine"));
}

TEST_F(LocalizationTest, CommittedEnglishTableHasTheKeysTheGameStartsWith) {
    Localization::Reset();  // back to the content folder's tables
    EXPECT_EQ(Localization::Get("/Common/LevelText"), "Level");
    EXPECT_EQ(Localization::Get("Common/Mode"), "Mode");
    EXPECT_FALSE(Localization::DefaultFont().empty());
}

TEST(EventDetailsTest, WritesStringValuesInTheGivenOrder) {
    EXPECT_EQ(EventDetails::ToJson({{"areaid", "inter_1"}, {"behavior", "show"}}),
              R"({"areaid":"inter_1","behavior":"show"})");
    // A repeated name keeps its first position but takes the last value.
    EXPECT_EQ(EventDetails::ToJson({{"reward", "50 coins"}, {"a", "\"quoted\"\n"}, {"reward", "x"}}),
              R"({"reward":"x","a":"\"quoted\"\n"})");
    EXPECT_EQ(EventDetails::ToJson(std::vector<std::pair<std::string, std::string>>{}), "{}");
    // A byte that is not valid UTF-8 is replaced by U+FFFD, whose encoding is EF BF BD.
    EXPECT_EQ(EventDetails::ToJson({{"bad", "\xff"}}), "{\"bad\":\"\xEF\xBF\xBD\"}");
}

}  // namespace

#include "engine/data/Resources.h"

#include <gmock/gmock.h>

#include "engine/data/SceneManager.h"
#include "engine/data/Template.h"
#include "tests/engine/data/DataFixture.h"

using namespace eng;
using test::AllFields;
using test::Counter;

namespace {

struct ResourcesTest : test::DataTest {
    void SetUp() override {
        DataTest::SetUp();
        WriteContent("levels/ReverOroz/Level 12.json", R"({"name": "Level 12",
            "components": [{"type": "AllFields", "count": 12, "prefab": "prefabs/ball"}],
            "children": [{"name": "Dynamic"}]})");
        WriteContent("prefabs/ball.json",
                     R"({"name": "Ball", "components": [{"type": "Counter", "hits": 4}]})");
        previous = Resources::ContentDir();
        Resources::SetContentDir(content.string());
        Template::ClearCache();
    }
    void TearDown() override {
        Resources::SetContentDir(previous);
        Template::ClearCache();
        DataTest::TearDown();
    }
    std::string previous;
};

TEST_F(ResourcesTest, TemplateLoadsPristineAndStaysUntilTheCallerDestroysIt) {
    GameObject* level = Resources::LoadTemplate("ReverOroz/Level 12");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name(), "Level 12");
    EXPECT_TRUE(level->activeSelf());
    EXPECT_FALSE(level->activeInHierarchy());
    EXPECT_EQ(AllFields::awakeCount, 0);
    EXPECT_EQ(level->GetComponent<AllFields>()->count, 12);

    world.CreateObject("Scene object");
    ASSERT_TRUE(SceneManager::LoadSceneText(R"({"roots": []})", "empty.json"));
    world.FlushDestroyQueue();
    Ref<GameObject> kept = level;
    EXPECT_TRUE(kept);  // scene loads leave templates alone
    world.Destroy(level);
    world.FlushDestroyQueue();
    EXPECT_FALSE(kept);
}

TEST_F(ResourcesTest, MissingTemplateIsAnErrorNamingItsFile) {
    CaptureLog();
    std::vector<LoadError> errors;
    EXPECT_EQ(Resources::LoadTemplate("ReverOroz/Level 99", &errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].Text(), testing::HasSubstr("levels/ReverOroz/Level 99.json: no level template"));
    EXPECT_THAT(logLines, testing::Contains(testing::HasSubstr("levels/ReverOroz/Level 99.json")));
}

TEST_F(ResourcesTest, TemplateFieldBuildsAFreshCopyEachTime) {
    GameObject* level = Resources::LoadTemplate("ReverOroz/Level 12");
    const AssetRef<Template>& prefab = level->GetComponent<AllFields>()->prefab;
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab.name(), "prefabs/ball");
    GameObject* parent = world.CreateObject("Pool");
    GameObject* a = prefab->Instantiate(parent);
    GameObject* b = prefab->Instantiate(parent);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(b->GetComponent<Counter>()->hits, 4);

    LoadJob job = Job(R"({"components": [{"type": "AllFields", "prefab": "prefabs/nope"}]})");
    ASSERT_EQ(job.errors().size(), 1u);
    EXPECT_THAT(job.errors()[0].reason, testing::HasSubstr("no template file \"prefabs/nope.json\""));
}

}  // namespace

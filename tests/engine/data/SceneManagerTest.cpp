/*
 * Checks scene loading from small JSON scenes, both in one call and spread over frames. The
 * fixture writes the scenes into its content folder, points the static Resources there and puts
 * the old folder back afterwards. Each test fills the world first, loads, and then looks objects
 * up by path to see which survived. Removal goes through a destroy queue, so lookups after a
 * direct load come after a flush.
 */
#include "engine/data/SceneManager.h"

#include <gmock/gmock.h>

#include "engine/data/Resources.h"
#include "tests/engine/data/DataFixture.h"

using namespace eng;
using test::AllFields;

namespace {

struct SceneManagerTest : test::DataTest {
    void SetUp() override {
        DataTest::SetUp();
        // Controller refers to Canvas/Home, which sits under another root, so the reference has to
        // be resolved across the whole scene and not just below its own object.
        WriteContent("scenes/Main.json", R"({"roots": [
            {"name": "Canvas", "children": [{"name": "Home"}]},
            {"name": "Controller", "components": [{"type": "AllFields", "count": 5, "object": "@Canvas/Home",
                                                   "onSet": [{"target": "@Canvas", "call": "SetActive", "arg": false}]}]},
            {"name": "Services", "keepOnSceneLoad": true}]})");
        WriteContent("scenes/Other.json", R"({"roots": [{"name": "Lone"}]})");
        previous = Resources::ContentDir();
        Resources::SetContentDir(content.string());
    }
    void TearDown() override {
        Resources::SetContentDir(previous);
        DataTest::TearDown();
    }
    std::string previous;
};

TEST_F(SceneManagerTest, LoadedSceneReplacesThePreviousOneButKeepsMarkedRoots) {
    world.CreateObject("Old");
    world.CreateObject("Kept")->SetKeepOnSceneLoad(true);
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    world.FlushDestroyQueue();
    EXPECT_EQ(world.Find("Old"), nullptr);
    EXPECT_NE(world.Find("Kept"), nullptr);
    GameObject* controller = world.Find("Controller");
    ASSERT_NE(controller, nullptr);
    auto* c = controller->GetComponent<AllFields>();
    EXPECT_EQ(c->object.Get(), world.Find("Canvas/Home"));  // scene references start at the roots
    EXPECT_EQ(AllFields::awakeCount, 1);
    EXPECT_EQ(c->awakeSawCount, 5);
    EXPECT_EQ(SceneManager::CurrentScene(), "Main");

    ASSERT_TRUE(SceneManager::LoadScene("Other"));
    world.FlushDestroyQueue();
    EXPECT_EQ(world.Find("Canvas"), nullptr);
    EXPECT_NE(world.Find("Services"), nullptr);
    EXPECT_NE(world.Find("Lone"), nullptr);
    EXPECT_FALSE(c == nullptr);
}

TEST_F(SceneManagerTest, BackgroundLoadReportsProgressAndWaitsForActivation) {
    world.CreateObject("Loader");
    // A small budget stretches the load over several frames, so that its progress can be watched.
    // The setting is static and outlives this test, which is why the last line sets it to 64.
    SceneManager::SetStepBudget(2);
    auto load = SceneManager::LoadSceneAsync("Main");
    load->SetAllowActivation(false);
    float last = 0;
    for (int i = 0; i < 40; ++i) {
        world.Frame(1.0 / 60);
        EXPECT_GE(load->progress(), last);
        last = load->progress();
    }
    // Progress stops at 0.9 while activation is held back; the last tenth comes in the frame that
    // swaps the scenes.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_NE(world.Find("Loader"), nullptr);
    EXPECT_EQ(world.Find("Controller"), nullptr);
    EXPECT_EQ(AllFields::awakeCount, 0);

    load->SetAllowActivation(true);
    world.Frame(1.0 / 60);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(world.Find("Loader"), nullptr);
    EXPECT_NE(world.Find("Controller"), nullptr);
    EXPECT_EQ(AllFields::awakeCount, 1);
    SceneManager::SetStepBudget(64);
}

TEST_F(SceneManagerTest, UnreadableSceneKeepsTheRunningOne) {
    world.CreateObject("Running");
    CaptureLog();
    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
    auto load = SceneManager::LoadSceneAsync("Missing");
    // One frame is enough for the failed load to finish: it counts as done, with the fault in
    // errors() and the running scene untouched.
    world.Frame(1.0 / 60);
    EXPECT_TRUE(load->isDone());
    ASSERT_EQ(load->errors().size(), 1u);
    EXPECT_THAT(load->errors()[0].Text(), testing::HasSubstr("scenes/Missing.json: cannot read the file"));
    world.FlushDestroyQueue();
    EXPECT_NE(world.Find("Running"), nullptr);
}

}  // namespace

/*
 * Loads level templates and prefab templates from a temporary content folder and lists content
 * files, both by walking a folder and by reading its index. The content folder and the template
 * cache are shared by the whole process, so the fixture points the first at its own files and
 * empties the second, then undoes both. Level names resolve below levels/ and prefab names from
 * the content root, each with .json added. The last test runs the build's CMake script on a copy
 * of the real content.
 */
#include "engine/data/Resources.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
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
        WriteContent("prefabs/ball.json", R"({"name": "Ball", "components": [{"type": "Counter", "hits": 4}]})");
        // The old folder is kept so that TearDown can put it back for whatever test runs next.
        previous = Resources::ContentDir();
        Resources::SetContentDir(content.string());
        // Clearing before and after keeps a prefab read from one test's folder from being served
        // to another test under the same name.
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
    // The level is active by its own flag but not in the hierarchy, so its components exist with
    // their fields set while Awake has not run.
    EXPECT_FALSE(level->activeInHierarchy());
    EXPECT_EQ(AllFields::awakeCount, 0);
    EXPECT_EQ(level->GetComponent<AllFields>()->count, 12);

    world.CreateObject("Scene object");
    ASSERT_TRUE(SceneManager::LoadSceneText(R"({"roots": []})", "empty.json"));
    world.FlushDestroyQueue();
    // A Ref does not keep its object alive: it turns false once the object is destroyed, which
    // makes it the probe for both halves of this test.
    Ref<GameObject> kept = level;
    EXPECT_TRUE(kept);  // scene loads leave templates alone
    world.Destroy(level);
    // Destroy goes through the queue, so the flush must come before the check that the object is
    // gone.
    world.FlushDestroyQueue();
    EXPECT_FALSE(kept);
}

TEST_F(ResourcesTest, MissingTemplateIsAnErrorNamingItsFile) {
    // Capturing has to start before the load, since the same fault is expected both in the error
    // list and in the log.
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
    // Two calls give two separate objects below the given parent, each built with the field values
    // from the file, here hits 4.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(b->GetComponent<Counter>()->hits, 4);

    // A prefab name with no file behind it is reported while the component's field is loaded, not
    // later when something instantiates it.
    LoadJob job = Job(R"({"components": [{"type": "AllFields", "prefab": "prefabs/nope"}]})");
    ASSERT_EQ(job.errors().size(), 1u);
    EXPECT_THAT(job.errors()[0].reason, testing::HasSubstr("no template file \"prefabs/nope.json\""));
}

// A package's folder cannot be listed, so its index is the listing; the folder's own files do not
// count, and a line that leaves the folder is a located fault.
TEST_F(ResourcesTest, APackagedFolderIsListedByItsIndex) {
    WriteContent("sounds/beep.wav", "not read");
    WriteContent(Resources::INDEX_FILE,
                 "# written by the build\nsounds/beep.wav\nprefabs/ball.json\n\n"
                 "../outside.json\nsounds/pop.json\r\n/etc/passwd\n");
    std::vector<LoadError> problems;
    // The result is sorted rather than in index order, and the carriage return is gone from the
    // last name.
    EXPECT_EQ(Resources::ListFiles(content.string(), &problems),
              (std::vector<std::string>{"prefabs/ball.json", "sounds/beep.wav", "sounds/pop.json"}));
    EXPECT_EQ(Resources::ContentFiles(content.string()),
              (std::vector<std::string>{"prefabs/ball.json", "sounds/pop.json"}))
        << "levels/ReverOroz/Level 12.json is on disk but not in the index";
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_THAT(
        problems[0].Text(),
        testing::EndsWith("content.index:5:1: an index line names a file inside the folder, not \"../outside.json\""));
    EXPECT_EQ(problems[1].line, 7);
    // Clip names drop the folder and the extension, and a .json file in sounds counts as a clip
    // just as a .wav does.
    EXPECT_EQ(AudioClips::Names(), (std::vector<std::string>{"beep", "pop"}));
}

// The index the build writes for a package lists what the desktop finds by walking the folder.
TEST_F(ResourcesTest, TheBuildsIndexListsWhatTheWalkFinds) {
    std::string source = std::string(EUREKA_SOURCE_DIR) + "/content";
    std::filesystem::path packed = content / "packed";
    std::filesystem::create_directories(packed);
    // The script runs on a copy, so its index file never lands in the source tree, where it would
    // replace the walk this test compares against.
    std::filesystem::copy(source, packed, std::filesystem::copy_options::recursive);
    // CMake wants the -D definitions ahead of -P, and the quotes keep paths with spaces whole.
    std::string command = std::string("\"") + EUREKA_CMAKE + "\" -DCONTENT=\"" + packed.string() + "\" -P \"" +
                          EUREKA_SOURCE_DIR + "/cmake/ContentIndex.cmake\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_TRUE(std::filesystem::exists(packed / Resources::INDEX_FILE));

    std::vector<LoadError> walkProblems, indexProblems;
    std::vector<std::string> walked = Resources::ListFiles(source, &walkProblems);
    // Two empty lists would also be equal, so this makes sure the walk really found the content.
    EXPECT_GT(walked.size(), 100u);
    EXPECT_EQ(Resources::ListFiles(packed.string(), &indexProblems), walked);
    EXPECT_TRUE(walkProblems.empty() && indexProblems.empty()) << JoinErrors(walkProblems) << JoinErrors(indexProblems);

    Resources::SetContentDir(source);
    std::vector<std::string> sounds = AudioClips::Names();
    Resources::SetContentDir(packed.string());
    EXPECT_EQ(AudioClips::Names(), sounds);
    EXPECT_FALSE(sounds.empty());
}

}  // namespace

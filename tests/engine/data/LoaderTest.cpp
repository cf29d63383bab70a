/*
 * Feeds small JSON texts through LoadJob and checks the tree, the errors and the moment at which
 * objects come alive. The tests use the fixture's Load to get a root, or a job whose errors can be
 * read while its tree is still unattached. AttachTo is the dividing line: component creation hooks
 * run there and not while the job is stepping. A load with faults can still give a tree from its
 * good parts, so errors and tree are checked side by side.
 */
#include "engine/data/LoadJob.h"

#include <gmock/gmock.h>

#include "engine/data/SceneDump.h"
#include "tests/engine/data/DataFixture.h"

using namespace eng;
using test::AllFields;
using test::BaseThing;
using test::Counter;
using testing::HasSubstr;

namespace {

using LoaderTest = test::DataTest;

// Every field type with a value that differs from its default.
const char* EVERY_FIELD = R"({
  // comments are allowed
  "name": "Root", "tag": "Player", "layer": "IsSet", "position": [1, 2], "rotation": 15, "scale": [2, 3],
  "components": [
    { "type": "AllFields", "timeDelayFinish": 1.5, "flag": true, "count": 3, "speed": 0.25,
      "label": "héllo 🔑", "dir": [0, -1], "offset": [1, 2, 3], "tint": "#FF800080", "mode": "Hard",
      "lay": ["UI", 13], "object": "@Door", "target": "@Door/Knob", "peer": "@Door:BaseThing",
      "sprite": "key",
      "onSet": [ { "target": "@Door", "call": "SetActive", "arg": true },
                 { "target": "@", "call": "SetSpeed", "arg": 2 } ],
      "ids": [1, 2, 3], "points": ["@Door", "@", null], "flags": [true, false, true],
      "steps": [ [ { "target": "@", "call": "Ping" } ], [] ] } ],
  "children": [
    { "name": "Door", "active": false, "rotation": [10, 20, 30], "scale": 0.5,
      "components": [ { "type": "BaseThing", "enabled": false, "timeDelayFinish": 2 } ],
      "children": [ { "name": "Knob", "layer": 8 } ] } ] })";

TEST_F(LoaderTest, ReadsEveryFieldType) {
    GameObject* root = Load(EVERY_FIELD);
    ASSERT_NE(root, nullptr);
    GameObject* door = root->Find("Door");
    GameObject* knob = root->Find("Door/Knob");
    ASSERT_TRUE(door && knob);
    auto* a = root->GetComponent<AllFields>();
    ASSERT_NE(a, nullptr);

    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), 13);
    // Two numbers leave z at its default, 0 for a position and 1 for a scale. A lone rotation
    // number turns about z, so 15 becomes (0, 0, 15), while a lone scale number applies to the
    // three axes alike.
    EXPECT_EQ(root->transform()->localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(root->transform()->localEulerAngles(), Vec3(0, 0, 15));
    EXPECT_EQ(root->transform()->localScale(), Vec3(2, 3, 1));
    EXPECT_FALSE(door->activeSelf());
    EXPECT_EQ(door->transform()->localEulerAngles(), Vec3(10, 20, 30));
    EXPECT_EQ(door->transform()->localScale(), Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(knob->layer(), 8);

    EXPECT_FLOAT_EQ(a->timeDelayFinish, 1.5f);  // inherited from BaseThing
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->count, 3);
    EXPECT_FLOAT_EQ(a->speed, 0.25f);
    EXPECT_EQ(a->label, "héllo 🔑");
    EXPECT_EQ(a->dir, Vec2(0, -1));
    EXPECT_EQ(a->offset, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(a->tint.r, 1.0f);
    // The digits of "#FF800080" pair up as red, green, blue and alpha. Hex 80 is 128, so green and
    // alpha are 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(a->tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(a->tint.b, 0.0f);
    EXPECT_FLOAT_EQ(a->tint.a, 128 / 255.0f);
    EXPECT_EQ(a->mode, test::Mode::Hard);
    // The list mixes a name and a number: "UI" is layer 5 and 13 is taken as it is, so the mask is
    // 32 + 8192 = 8224.
    EXPECT_EQ(a->lay.value, (1u << 5) | (1u << 13));
    EXPECT_EQ(a->object.Get(), door);
    EXPECT_EQ(a->target.Get(), knob->transform());
    EXPECT_EQ(a->peer.Get(), door->GetComponent<BaseThing>());
    EXPECT_EQ(a->sprite.name(), "key");
    ASSERT_TRUE(a->sprite);
    EXPECT_EQ(a->sprite->name, "key");
    ASSERT_EQ(a->onSet.calls().size(), 2u);
    EXPECT_EQ(a->ids, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(a->points.size(), 3u);
    EXPECT_EQ(a->points[0].Get(), door->transform());
    EXPECT_EQ(a->points[1].Get(), root->transform());
    // A null in a list of references keeps its place as an empty reference, so the list still has
    // three entries.
    EXPECT_FALSE(a->points[2]);
    EXPECT_EQ(a->flags, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(a->steps.size(), 2u);
    EXPECT_EQ(a->steps[0].calls().size(), 1u);
    // An empty inner list makes an event without calls; it is not dropped, so positions in the
    // list match the file.
    EXPECT_TRUE(a->steps[1].empty());

    auto* b = door->GetComponent<BaseThing>();
    EXPECT_FALSE(b->enabled());
    EXPECT_FLOAT_EQ(b->timeDelayFinish, 2.0f);

    // Door was loaded inactive, so finding it active afterwards shows that the call was bound to
    // the real object with its argument true.
    a->onSet.Invoke();
    EXPECT_TRUE(door->activeSelf());
}

TEST_F(LoaderTest, WrittenTreeLoadsBackToTheSameTree) {
    GameObject* root = Load(EVERY_FIELD);
    std::string before = SceneDump::Dump(root);
    GameObject* again = Load(SceneDump::ToJson(root).dump());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(SceneDump::Dump(again), before);
    // Equal dumps alone would not notice a value missing from both. These lines pin two written
    // forms: a component reference as a path, and layer 13, given by number, written back by its
    // name.
    EXPECT_THAT(before, HasSubstr("peer = \"@Door:BaseThing\""));
    EXPECT_THAT(before, HasSubstr("lay = [\"UI\", \"IsSet\"]"));
}

TEST_F(LoaderTest, CreationHooksSeeConfiguredFieldsAndReferences) {
    LoadJob job = Job(R"({"name": "R", "components": [{"type": "AllFields", "count": 7}]})");
    EXPECT_EQ(AllFields::awakeCount, 0);  // built inactive
    GameObject* root = job.AttachTo(nullptr);
    EXPECT_EQ(AllFields::awakeCount, 1);
    // The component notes its count during the hook, so 7 here means the field was set before the
    // hook ran, not merely by the end of the load.
    EXPECT_EQ(root->GetComponent<AllFields>()->awakeSawCount, 7);
}

// One faulty text with the single error it must give.
struct ErrorCase {
    // Becomes part of the generated test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* text;
    const char* file;
    const char* pointer;
    const char* reason;
    const char* place;  // "line:column" of the value the pointer names
};

class LoadErrorTest : public test::DataTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(LoadErrorTest, NamesFilePointerAndReason) {
    // Written for each case, though few use them: "ball" is the near miss for the missing include,
    // and a and b include each other to form the cycle.
    WriteContent("prefabs/ball.json", R"({"name": "Ball"})");
    WriteContent("prefabs/a.json", R"({"use": "prefabs/b"})");
    WriteContent("prefabs/b.json", R"({"name": "B", "children": [{"use": "prefabs/a"}]})");
    const ErrorCase& c = GetParam();
    LoadJob job = Job(c.text);
    ASSERT_EQ(job.errors().size(), 1u) << JoinErrors(job.errors());
    const LoadError& e = job.errors()[0];
    std::string file = c.file;
    // Errors in content files carry the content folder's own name in front, so "prefabs/b.json" is
    // expected as that name, a slash, and the path.
    if (file != "inline.json") file = content.filename().string() + "/" + file;
    EXPECT_EQ(e.file, file);
    EXPECT_EQ(e.pointer, c.pointer);
    EXPECT_THAT(e.reason, HasSubstr(c.reason));
    EXPECT_EQ(std::to_string(e.line) + ":" + std::to_string(e.column), c.place);
    EXPECT_EQ(e.Text().rfind(file + ":" + c.place + ": ", 0), 0u) << e.Text();
}

// Completes a case text that stops after its components array: it adds the Door and Knob children
// and the closing brace. Adjacent literals are joined by the compiler, so it follows the text
// without a comma.
#define DOOR R"(, "children": [{"name": "Door", "children": [{"name": "Knob"}]}]})"

// Places count from 1 and point at the value, even when the fault is in the key. In {"layer":
// "IsSte"} the key takes columns 2 to 8, the colon is 9, and the value's opening quote is at 11,
// hence "1:11". For a bad call argument the pointer names "call", not "arg". The include cycle is
// reported in b.json, where the chain closes, and not in the text that started it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadErrorTest,
    testing::Values(
        ErrorCase{"BadJson", "{\n  \"name\": \"A\",\n  \"children\": [ }", "inline.json", "",
                  "bad JSON: unexpected '}'", "3:17"},
        ErrorCase{"UnknownType", R"({"components": [{"type": "AllField"}]})", "inline.json", "/components/0/type",
                  R"(unknown component type "AllField"; did you mean "AllFields"?)", "1:26"},
        ErrorCase{"UnknownField", R"({"components": [{"type": "AllFields", "cuont": 1}]})", "inline.json",
                  "/components/0/cuont", R"(unknown field "cuont" of AllFields; did you mean "count"?)", "1:48"},
        ErrorCase{"WrongFieldType", R"({"components": [{"type": "AllFields", "count": "three"}]})", "inline.json",
                  "/components/0/count", R"(expected an integer, got "three")", "1:48"},
        ErrorCase{"WrongTypeInList", R"({"components": [{"type": "AllFields", "ids": [1, true]}]})", "inline.json",
                  "/components/0/ids/1", "expected an integer, got true", "1:50"},
        ErrorCase{"MissingPath", R"({"components": [{"type": "AllFields", "target": "@Door/Knb"}])" DOOR, "inline.json",
                  "/components/0/target", R"(no object "@Door/Knb": "@Door" has no child "Knb"; did you mean "Knob"?)",
                  "1:49"},
        ErrorCase{"MissingComponent", R"({"components": [{"type": "AllFields", "peer": "@Door"}])" DOOR, "inline.json",
                  "/components/0/peer", R"("@Door" has no component that is a BaseThing)", "1:47"},
        ErrorCase{
            "MissingInclude", R"({"children": [{"use": "prefabs/bal"}]})", "inline.json", "/children/0/use",
            R"(missing include "prefabs/bal.json": no such file under the content folder; did you mean "prefabs/ball.json"?)",
            "1:23"},
        ErrorCase{"IncludeCycle", R"({"use": "prefabs/a"})", "prefabs/b.json", "/children/0/use",
                  "include cycle: prefabs/a.json -> prefabs/b.json -> prefabs/a.json", "1:36"},
        ErrorCase{"UnknownMethod",
                  R"({"name": "R", "components": [{"type": "AllFields", "onSet": [{"target": "@", "call": "Pnig"}]}]})",
                  "inline.json", "/components/0/onSet/0/call", R"(unknown method "Pnig" on R; did you mean "Ping"?)",
                  "1:86"},
        ErrorCase{
            "WrongArgument",
            R"({"components": [{"type": "AllFields", "onSet": [{"target": "@", "call": "SetCount", "arg": "x"}]}]})",
            "inline.json", "/components/0/onSet/0/call", "wrong argument: SetCount(int) is given a text argument",
            "1:73"},
        ErrorCase{"SetActiveWithoutBool",
                  R"({"components": [{"type": "AllFields", "onSet": [{"target": "@", "call": "SetActive"}]}]})",
                  "inline.json", "/components/0/onSet/0/call", "SetActive takes a bool argument, given no argument",
                  "1:73"},
        ErrorCase{"UnknownEnumName", R"({"components": [{"type": "AllFields", "mode": "Hrad"}]})", "inline.json",
                  "/components/0/mode", R"(unknown Mode value "Hrad"; did you mean "Hard"?)", "1:47"},
        ErrorCase{"UnknownLayer", R"({"layer": "IsSte"})", "inline.json", "/layer",
                  R"(unknown layer "IsSte"; did you mean "IsSet"?)", "1:11"},
        ErrorCase{"UnknownObjectKey", R"({"postion": [1, 2]})", "inline.json", "/postion",
                  R"(unknown object key "postion"; did you mean "position"?)", "1:13"},
        ErrorCase{"TransformComponent", R"({"components": [{"type": "Transform"}]})", "inline.json",
                  "/components/0/type", "every object has its Transform", "1:26"},
        ErrorCase{"MissingAsset", R"({"components": [{"type": "AllFields", "sprite": "missing-key"}]})", "inline.json",
                  "/components/0/sprite", R"(asset "missing-key": no fake asset "missing-key")", "1:49"},
        ErrorCase{"BadColour", R"({"components": [{"type": "AllFields", "tint": "#12345"}]})", "inline.json",
                  "/components/0/tint", R"(expected a colour "#RRGGBB" or "#RRGGBBAA", got "#12345")", "1:47"}),
    [](const testing::TestParamInfo<ErrorCase>& p) { return std::string(p.param.name); });

TEST_F(LoaderTest, FaultySiblingsAreSkippedAndTheRestLoads) {
    LoadJob job = Job(R"({"name": "R", "components": [
        {"type": "Nope"}, {"type": "Counter", "hits": "many"}, {"type": "AllFields", "count": 2}],
        "children": [{"name": "A"}, 5, {"name": "B"}]})");
    EXPECT_EQ(job.errors().size(), 3u) << JoinErrors(job.errors());
    GameObject* root = job.AttachTo(nullptr);
    ASSERT_NE(root, nullptr);
    // A bad field does not cost the whole component: Counter is there, and hits keeps its default
    // of 0.
    EXPECT_EQ(root->GetComponent<Counter>()->hits, 0);
    EXPECT_EQ(root->GetComponent<AllFields>()->count, 2);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->GetChild(1)->name(), "B");
}

TEST_F(LoaderTest, IncludeOverridesTheIncludedRootAndKeepsItsOwnReferences) {
    // Both the included file and the includer have an object named "Shine", so a reference
    // resolved against the wrong file would find the wrong object without an error.
    WriteContent("prefabs/ball.json", R"({"name": "Ball", "tag": "Ball",
        "components": [{"type": "Counter", "hits": 1}, {"type": "AllFields", "count": 1, "object": "@Shine"}],
        "children": [{"name": "Shine"}]})");
    GameObject* root = Load(R"({"name": "Root", "children": [
        {"name": "Shine"},
        {"use": "prefabs/ball", "name": "Ball 2", "position": [0, 2],
         "components": [{"type": "Counter", "hits": 5}, {"type": "BaseThing"},
                        {"type": "AllFields", "target": "@Shine"}],
         "children": [{"name": "Extra"}]},
        {"use": "prefabs/ball.json"}]})");
    ASSERT_NE(root, nullptr);
    GameObject* ball = root->Find("Ball 2");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->tag(), "Ball");
    EXPECT_EQ(ball->transform()->localPosition(), Vec3(0, 2, 0));
    // A component whose type the included root already has is configured in place: there is still
    // one Counter, and its hits go from 1 to 5.
    EXPECT_EQ(ball->GetComponents<Counter>().size(), 1u);
    EXPECT_EQ(ball->GetComponent<Counter>()->hits, 5);
    EXPECT_NE(ball->GetComponent<BaseThing>(), nullptr);
    ASSERT_EQ(ball->childCount(), 2);
    EXPECT_EQ(ball->GetChild(0)->name(), "Shine");
    EXPECT_EQ(ball->GetChild(1)->name(), "Extra");
    auto* a = ball->GetComponent<AllFields>();
    EXPECT_EQ(a->count, 1);
    EXPECT_EQ(a->object.Get(), ball->Find("Shine"));               // the prefab's own "@Shine"
    EXPECT_EQ(a->target.Get(), root->Find("Shine")->transform());  // the includer's "@Shine"
    // The second include has no overrides and shows that those of the first did not change the
    // shared source. The ".json" ending is optional.
    EXPECT_EQ(root->GetChild(2)->name(), "Ball");
    EXPECT_EQ(root->GetChild(2)->GetComponent<Counter>()->hits, 1);
}

// First refers to Last, which comes later in the file, and through the empty path in "@:AllFields"
// to a root component listed after the children. References therefore have to be resolved after
// their targets are built, not as they are read.
TEST_F(LoaderTest, ReferencesMayPointForwardAndAtTheRoot) {
    GameObject* root = Load(R"({"name": "R", "children": [
        {"name": "First", "components": [{"type": "AllFields", "object": "@Last", "peer": "@:AllFields"}]},
        {"name": "Last", "components": [{"type": "AllFields"}]}],
        "components": [{"type": "AllFields"}]})");
    auto* a = root->Find("First")->GetComponent<AllFields>();
    EXPECT_EQ(a->object.Get(), root->Find("Last"));
    EXPECT_EQ(a->peer.Get(), root->GetComponent<AllFields>());
}

TEST_F(LoaderTest, BackgroundLoadReportsProgressAndBuildsNothingLiveUntilAttached) {
    std::string text = R"({"name": "R", "children": [)";
    for (int i = 0; i < 20; ++i)
        text += std::string(i ? "," : "") + R"({"components": [{"type": "AllFields", "count": 1}]})";
    text += "]}";
    LoadJob job = LoadJob::FromText(text, "inline.json", LoadJob::Kind::Object);
    float last = 0;
    int steps = 0;
    // Step returns true once the load is finished, so the body sees unfinished states only:
    // progress there must not fall and must stay below 1.
    while (!job.Step(4)) {
        EXPECT_GE(job.progress(), last);
        EXPECT_LT(job.progress(), 1.0f);
        last = job.progress();
        ++steps;
    }
    EXPECT_GT(steps, 5);
    EXPECT_EQ(job.progress(), 1.0f);
    EXPECT_EQ(AllFields::awakeCount, 0);
    job.AttachTo(nullptr);
    EXPECT_EQ(AllFields::awakeCount, 20);
}

TEST_F(LoaderTest, UnattachedTreeIsDestroyedWithItsJob) {
    size_t before = ObjectTable::LiveCount();
    { LoadJob job = Job(EVERY_FIELD); }
    // Objects given up by the job may still wait in the destroy queue, so it is emptied before
    // counting.
    world.FlushDestroyQueue();
    EXPECT_LE(ObjectTable::LiveCount(), before + 2);  // at most the holder and its transform stay
}

}  // namespace

/*
 * Copies object trees with Instantiate and checks what a copy shares with its source and what it
 * has for itself. The sources are trees loaded from inline JSON, a loaded tree that was never
 * attached, and objects made in the world by hand. The tests follow references, live state and
 * creation hooks from source to copy, then look at a class that was never registered and at a very
 * deep tree.
 */
#include "engine/data/Instantiate.h"

#include <gmock/gmock.h>

#include "engine/data/SceneDump.h"
#include "tests/engine/data/DataFixture.h"

using namespace eng;
using test::AllFields;
using test::BaseThing;
using test::Counter;

namespace {

using InstantiateTest = test::DataTest;

// A level-like template: the root holds the "map"; Content is what each play copies.
const char* LEVEL = R"({"name": "Level", "components": [{"type": "AllFields", "label": "map"}],
  "children": [{"name": "Content", "components": [
      {"type": "AllFields", "count": 4, "peer": "@:AllFields", "object": "@Content/A", "target": "@Content/A/B",
       "points": ["@Content/A", "@"],
       "onSet": [{"target": "@Content/A", "call": "SetActive", "arg": false},
                 {"target": "@", "call": "Show", "arg": "@Content/A"},
                 {"target": "@Content", "call": "Follow", "arg": "@Content/A:BaseThing"}]}],
    "children": [{"name": "A", "components": [{"type": "BaseThing"}, {"type": "Counter"}],
                  "children": [{"name": "B"}]}]}]})";

TEST_F(InstantiateTest, ReferencesInsideFollowTheCopyAndReferencesOutsideStay) {
    GameObject* level = Load(LEVEL);
    GameObject* content = level->Find("Content");
    GameObject* parent = world.CreateObject("Play");
    // Content is the root of the copy, so references to Content, A or B move to the new objects.
    // "@" and "@:AllFields" name Level, which lies outside, and go on pointing at the original.
    GameObject* copy = Instantiate(content, parent);

    ASSERT_NE(copy, content);
    EXPECT_EQ(copy->parent(), parent);
    GameObject* a = copy->Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, content->Find("A"));
    auto* c = copy->GetComponent<AllFields>();
    EXPECT_EQ(c->count, 4);
    EXPECT_EQ(c->peer.Get(), level->GetComponent<AllFields>());  // the map outside the copy stays
    EXPECT_EQ(c->object.Get(), a);
    // The field decides what a path yields: object holds the GameObject itself, while target and
    // points hold transforms.
    EXPECT_EQ(c->target.Get(), copy->Find("A/B")->transform());
    EXPECT_EQ(c->points[0].Get(), a->transform());
    EXPECT_EQ(c->points[1].Get(), level->transform());

    // A call entry holds references in its target, component and argument, and each one is moved
    // or kept by itself. Entry 1 shows both: its target stays on Level while its argument moves to
    // the copied A.
    const auto& calls = c->onSet.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].target.Get(), a);
    EXPECT_EQ(calls[1].target.Get(), level);
    EXPECT_EQ(calls[1].component.Get(), level->GetComponent<AllFields>());
    // std::get throws if the argument holds another kind, so this also checks that Show stores an
    // object and, below, that Follow stores a component.
    EXPECT_EQ(std::get<Ref<GameObject>>(calls[1].arg).Get(), a);
    EXPECT_EQ(calls[2].component.Get(), c);
    EXPECT_EQ(std::get<Ref<Component>>(calls[2].arg).Get(), a->GetComponent<BaseThing>());

    // The original is untouched.
    EXPECT_EQ(content->GetComponent<AllFields>()->object.Get(), content->Find("A"));
}

TEST_F(InstantiateTest, CopiesTheCurrentStateOfALiveSubtree) {
    GameObject* level = Load(LEVEL);
    GameObject* a = level->Find("Content/A");
    // None of the values set from here on is in LEVEL, so finding them in the copy shows that
    // Instantiate reads the live objects and not the loaded file.
    a->GetComponent<Counter>()->Hit();
    a->GetComponent<Counter>()->Hit();
    a->GetComponent<BaseThing>()->SetEnabled(false);
    a->Find("B")->SetActive(false);
    a->transform()->SetLocalPosition({3, 4, 5});
    a->SetTag("Ball");
    a->SetLayer(9);
    level->Find("Content")->GetComponent<AllFields>()->label = "changed";

    GameObject* copy = Instantiate(level->Find("Content"), nullptr);
    GameObject* ca = copy->Find("A");
    EXPECT_EQ(ca->GetComponent<Counter>()->hits, 2);
    EXPECT_FALSE(ca->GetComponent<BaseThing>()->enabled());
    EXPECT_FALSE(ca->Find("B")->activeSelf());
    EXPECT_EQ(ca->transform()->localPosition(), Vec3(3, 4, 5));
    EXPECT_EQ(ca->tag(), "Ball");
    EXPECT_EQ(ca->layer(), 9);
    EXPECT_EQ(copy->GetComponent<AllFields>()->label, "changed");
    // Same picture, except for the references that now point into the copy.
    EXPECT_EQ(SceneDump::Dump(copy), SceneDump::Dump(level->Find("Content")));
}

TEST_F(InstantiateTest, CreationHooksRunOncePerActivatedCopyAndNeverOnThePristine) {
    LoadJob job = Job(R"({"name": "T", "components": [{"type": "AllFields", "count": 9}],
                          "children": [{"name": "Off", "active": false, "components": [{"type": "AllFields"}]}]})");
    // The tree is released without AttachTo, so it stays inactive: a frame passes and awakeCount
    // remains 0.
    GameObject* pristine = job.Release();
    ASSERT_NE(pristine, nullptr);
    world.Frame(1.0 / 60);
    EXPECT_EQ(AllFields::awakeCount, 0);

    // The tree has two AllFields, but Off is inactive, so a copy wakes one of them and the count
    // goes up by 1.
    GameObject* first = Instantiate(pristine, nullptr);
    EXPECT_EQ(AllFields::awakeCount, 1);  // the inactive child waits
    // Seeing 9 here means the fields were already filled in when the hook ran.
    EXPECT_EQ(first->GetComponent<AllFields>()->awakeSawCount, 9);
    Instantiate(pristine, nullptr);
    EXPECT_EQ(AllFields::awakeCount, 2);

    // Under an inactive parent the copy waits. Switching the parent on wakes its root (3), and Off
    // needs its own switch (4). Toggling the parent again leaves the count at 4, since a component
    // wakes once.
    GameObject* hidden = world.CreateObject("Hidden");
    hidden->SetActive(false);
    GameObject* third = Instantiate(pristine, hidden);
    EXPECT_EQ(AllFields::awakeCount, 2);
    hidden->SetActive(true);
    EXPECT_EQ(AllFields::awakeCount, 3);
    third->Find("Off")->SetActive(true);
    EXPECT_EQ(AllFields::awakeCount, 4);
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(AllFields::awakeCount, 4);

    // A copy of a copy that has run keeps its fields but wakes afresh.
    first->GetComponent<AllFields>()->count = 11;
    // The count rises by just 1, because Off was never switched on in first and is copied
    // inactive. The hook sees 11, the live value, and not the 9 of the file.
    GameObject* fourth = Instantiate(first, nullptr);
    EXPECT_EQ(AllFields::awakeCount, 5);
    EXPECT_EQ(fourth->GetComponent<AllFields>()->awakeSawCount, 11);
    EXPECT_FALSE(pristine->activeInHierarchy());
}

TEST_F(InstantiateTest, UnregisteredComponentIsLeftOutWithAnError) {
    // AddComponent takes the type directly and works without registration, but Instantiate needs a
    // registered class. The loss is limited to this component: Counter on the same object is
    // copied with its hits.
    struct Unregistered : Component {};
    CaptureLog();
    GameObject* o = world.CreateObject("O");
    o->AddComponent<Unregistered>();
    o->AddComponent<Counter>()->hits = 3;
    GameObject* copy = Instantiate(o, nullptr);
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Counter>()->hits, 3);
    EXPECT_THAT(logLines, testing::Contains(testing::HasSubstr("is not a registered class")));
}

TEST_F(InstantiateTest, DeepSubtreeCopiesInOrder) {
    GameObject* root = world.CreateObject("0");
    GameObject* at = root;
    // Builds a chain of 2000 objects, "0" to "1999". Each link but the last has two children: the
    // next link, made first and so at index 0, and a sibling at index 1.
    for (int i = 1; i < 2000; ++i) {
        at = world.CreateObject(std::to_string(i), at);
        world.CreateObject("sibling", at->parent());
    }
    GameObject* copy = Instantiate(root, nullptr);
    GameObject* c = copy;
    int depth = 0;
    // Going down child 0 takes 1999 steps to the last link, which has no children. If the order
    // were lost, child 0 could be a childless sibling and the walk would stop early.
    while (c->childCount() > 0) {
        ASSERT_EQ(c->childCount(), 2);
        EXPECT_EQ(c->GetChild(1)->name(), "sibling");
        c = c->GetChild(0);
        ++depth;
    }
    EXPECT_EQ(depth, 1999);
}

}  // namespace

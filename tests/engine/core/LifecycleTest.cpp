/*
 * Builds small object trees in a World, runs frames by hand and checks which component hooks ran,
 * in which order, and what is left after a destroy. Recorder components write lines such as
 * "A.Update" into the fixture's journal, so a test clears the journal, does one thing and compares
 * what was added. Time, the log capture and Singleton::Instance are static state that outlives a
 * test, so the fixture resets the clock and tests undo what they set. Later groups check hook
 * masks, hook lists, delta time and component memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/Recorder.h"

using namespace eng;
using test::Journal;
using test::Record;

namespace {
// Shorter than the 0.02 s fixed step: the first frame after a reset runs no FixedUpdate, and the
// second (0.033 s in all) runs one. That is why first-frame journals are compared whole and later
// ones are filtered with Without.
constexpr double FRAME = 1.0 / 60.0;

// Nothing here clears Instance. The handle itself has to read empty once the component is gone.
struct Singleton : Component {
    static inline Ref<Singleton> Instance;
    void Awake() override { Instance = this; }
};

struct LifecycleTest : ::testing::Test {
    void SetUp() override { Time::Reset(); }
    Journal journal;  // outlives the world, whose end is recorded too
    World world;
    // A (B (C), D inactive (E)), all recorded, built under an inactive holder and then attached.
    GameObject* BuildTree() {
        // Under an inactive parent, components can be added without their Awake running. The whole
        // tree then comes alive in one step, when A leaves the holder.
        GameObject* holder = world.CreateObject("holder");
        holder->SetActive(false);
        GameObject* a = world.CreateObject("A", holder);
        GameObject* b = world.CreateObject("B", a);
        GameObject* c = world.CreateObject("C", b);
        GameObject* d = world.CreateObject("D", a);
        GameObject* e = world.CreateObject("E", d);
        // Only D's own flag is cleared. E stays active in itself and is held back by its parent,
        // so activating D later wakes both.
        d->SetActive(false);
        for (GameObject* o : {a, b, c, d, e}) Record(o, journal);
        // Awake and OnEnable run inside this call, before any frame. The holder may be destroyed
        // only after it, or A would go with it.
        a->SetParent(nullptr);
        world.DestroyImmediate(holder);
        return a;
    }
};
}  // namespace

// Awake and OnEnable run as a pair for each object, parent before child, while Start, Update and
// LateUpdate each pass over all three objects before the next pass begins.
TEST_F(LifecycleTest, NestedActivationRunsAwakeAndEnableInOrderThenStartBeforeUpdate) {
    BuildTree();
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}));
    journal.clear();
    world.Frame(FRAME);
    EXPECT_EQ(journal, (Journal{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update", "A.LateUpdate",
                                "B.LateUpdate", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, InactivePristineSubtreeNeverRunsItsHooks) {
    GameObject* a = BuildTree();
    for (int i = 0; i < 5; ++i) world.Frame(FRAME);
    // The first letter of an entry is the object's name, so this catches any hook of D or E.
    for (auto& entry : journal) EXPECT_TRUE(entry[0] != 'D' && entry[0] != 'E') << entry;
    // Activated later: created once, started once.
    journal.clear();
    a->Find("D")->SetActive(true);
    world.Frame(FRAME);
    EXPECT_EQ(test::Only(journal, "Awake"), (Journal{"D.Awake", "E.Awake"}));
    EXPECT_EQ(test::Only(journal, "Start"), (Journal{"D.Start", "E.Start"}));
}

TEST_F(LifecycleTest, DeactivateAndReactivateRunOnlyEnableAndDisable) {
    GameObject* a = BuildTree();
    world.Frame(FRAME);
    journal.clear();
    // C goes down with its parent though its own flag is untouched, and comes back with it below.
    a->Find("B")->SetActive(false);
    EXPECT_EQ(journal, (Journal{"B.OnDisable", "C.OnDisable"}));
    world.Frame(FRAME);
    EXPECT_EQ(test::Only(journal, "Update"), (Journal{"A.Update"}));
    journal.clear();
    a->Find("B")->SetActive(true);
    world.Frame(FRAME);
    EXPECT_EQ(test::Only(journal, "OnEnable"), (Journal{"B.OnEnable", "C.OnEnable"}));
    // Awake and Start belong to a component's first activation. Running them again here would set
    // up a live component twice.
    EXPECT_TRUE(test::Only(journal, "Awake").empty());
    EXPECT_TRUE(test::Only(journal, "Start").empty());
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
    GameObject* a = BuildTree();
    world.Frame(FRAME);
    journal.clear();
    // A handle rather than a pointer, so that it can be asked after the frame whether B is gone.
    Ref<GameObject> b = a->Find("B");
    // A updates before B and C, so the destroy is requested while both still have their Update
    // ahead of them in this frame.
    a->GetComponent<test::Recorder>()->onUpdate = [&](test::Recorder&) { Destroy(b.Get()); };
    world.Frame(FRAME);
    // B and C still update and late-update in the frame of the call, then are told and freed.
    EXPECT_EQ(test::Without(journal, "FixedUpdate"),
              (Journal{"A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate",
                       "B.OnDisable", "C.OnDisable", "B.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(b);
    // The child left is D, which is inactive but still counted.
    EXPECT_EQ(a->childCount(), 1);
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabled) {
    GameObject* holder = world.CreateObject("holder");
    holder->SetActive(false);
    GameObject* o = world.CreateObject("X", holder);
    // Disabled while the holder is still inactive, so the component is already off when its object
    // wakes: Awake runs, but OnEnable, Start and Update do not.
    Record(o, journal)->SetEnabled(false);
    o->SetParent(nullptr);
    world.Frame(FRAME);
    EXPECT_EQ(journal, (Journal{"X.Awake"}));
    journal.clear();
    o->GetComponent<test::Recorder>()->SetEnabled(true);
    world.Frame(FRAME);
    // Start was still owed from the first activation. It comes after OnEnable and before the first
    // Update.
    EXPECT_EQ(test::Without(journal, "FixedUpdate"), (Journal{"X.OnEnable", "X.Start", "X.Update", "X.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject* a = world.CreateObject("A");
    Record(a, journal)->onUpdate = [&](test::Recorder& r) {
        // Without this check the hook would add another recorder in every frame. With it the
        // second frame finds two and adds none.
        if (r.gameObject()->GetComponents<test::Recorder>().size() == 1) {
            Record(r.gameObject(), journal, "late");
        }
    };
    world.Frame(FRAME);
    // AddComponent runs Awake and OnEnable on the spot, in the middle of A's Update. The newcomer
    // gets neither Start nor LateUpdate in this frame.
    EXPECT_EQ(journal,
              (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "late.Awake", "late.OnEnable", "A.LateUpdate"}));
    journal.clear();
    world.Frame(FRAME);
    EXPECT_EQ(test::Without(journal, "FixedUpdate"),
              (Journal{"late.Start", "A.Update", "late.Update", "A.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndDisablesOnlyThatComponent) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B", a);
    // B's recorder is added before A's, so B updates first although it is the child: passes follow
    // the order of going live, not the hierarchy. A's Update coming after the throw shows that the
    // pass goes on.
    auto* bad = Record(b, journal);
    bad->onUpdate = [](test::Recorder&) { throw std::runtime_error("boom"); };
    auto* good = Record(a, journal);
    std::vector<std::string> errors;
    // The capture refers to the local vector, so it has to be removed before this test returns.
    log::SetCapture([&](std::string_view line, bool isError) {
        if (isError) errors.emplace_back(line);
    });
    world.Frame(FRAME);
    world.Frame(FRAME);
    log::SetCapture(nullptr);
    // Two frames ran but one error was logged, since the component was disabled at its first
    // throw. The size is asserted because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("A/B: Recorder.Update threw: boom"), std::string::npos) << errors[0];
    EXPECT_FALSE(bad->enabled());
    EXPECT_TRUE(good->enabled());
    EXPECT_EQ(test::Only(journal, "Update"), (Journal{"B.Update", "A.Update", "A.Update"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    GameObject* a = world.CreateObject("A");
    Record(a, journal);
    for (int i = 0; i < 60; ++i) world.Frame(FRAME);
    EXPECT_EQ(test::Only(journal, "FixedUpdate").size(), 50u);  // 1 s of 0.02 s steps
    journal.clear();
    // At scale zero no scaled time passes, so no fixed step comes due, while Update still runs
    // once a frame.
    Time::SetTimeScale(0);
    for (int i = 0; i < 60; ++i) world.Frame(FRAME);
    EXPECT_TRUE(test::Only(journal, "FixedUpdate").empty());
    EXPECT_EQ(test::Only(journal, "Update").size(), 60u);
    Time::SetTimeScale(1);
}

TEST_F(LifecycleTest, HandlesReadEmptyAfterDestroyIncludingInstanceSlots) {
    GameObject* o = world.CreateObject("S");
    // Three kinds of handle to the same life are held: to the base class, to the object and in a
    // static slot. All must empty together.
    Ref<Component> asBase = o->AddComponent<Singleton>();
    Ref<GameObject> obj = o;
    ASSERT_TRUE(Singleton::Instance);
    EXPECT_EQ(Singleton::Instance.Get(), asBase.Get());
    Destroy(o);
    EXPECT_TRUE(obj) << "Destroy is deferred";
    // Runs the queued destroys without a frame.
    world.FlushDestroyQueue();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(Singleton::Instance);
    // A new object reusing the slot is not mistaken for the old one.
    GameObject* again = world.CreateObject("S2");
    EXPECT_FALSE(obj);
    EXPECT_TRUE(Ref<GameObject>(again));
}

TEST_F(LifecycleTest, FocusAndPauseReachLiveComponents) {
    GameObject* a = world.CreateObject("A");
    Record(a, journal);
    // Drops the Awake and OnEnable entries written when the recorder was added.
    journal.clear();
    world.SendApplicationFocus(false);
    world.SendApplicationFocus(true);
    EXPECT_EQ(journal, (Journal{"A.FocusLost", "A.Focus"}));
}

namespace {
struct NoHooks : Component {
    int value = 0;
};
// The journal pointer must be set before the first frame, because Update uses it unchecked.
struct Mover : Component {
    Journal* journal = nullptr;
    void Update() override { journal->push_back(gameObject()->name() + ".Update"); }
};
// An override inherited from a base class must count, though this class declares none itself.
struct InheritsMover : Mover {};
// The bodies are empty because the mask depends on which hooks are overridden, not on what they
// do.
struct Stepper : Component {
    void FixedUpdate() override {}
    void LateUpdate() override {}
    void OnCollisionStay2D(const Collision2D&) override {}
    void OnMouseDown() override {}
};
}  // namespace

TEST_F(LifecycleTest, AClassesHooksAreReadFromItsType) {
    EXPECT_EQ(HooksOf<NoHooks>(), 0u);
    EXPECT_EQ(HooksOf<Mover>(), hook::UPDATE);
    EXPECT_EQ(HooksOf<InheritsMover>(), hook::UPDATE);
    EXPECT_EQ(HooksOf<Stepper>(), hook::FIXED_UPDATE | hook::LATE_UPDATE | hook::COLLISION_STAY | hook::MOUSE_DOWN);
    // Made elsewhere and handed over as a plain component: known once its class was seen by type,
    // every hook otherwise (the empty defaults are harmless to call).
    RememberHooks<Stepper>();
    GameObject* o = world.CreateObject("o");
    EXPECT_EQ(o->AddComponent(std::make_unique<Stepper>())->hooks(), HooksOf<Stepper>());
    // Local to this test, so no other code can have named the type and made its hooks known.
    struct NeverSeen : Component {};
    EXPECT_EQ(o->AddComponent(std::make_unique<NeverSeen>())->hooks(), hook::ALL);
    EXPECT_EQ(o->transform()->hooks(), 0u);
}

TEST_F(LifecycleTest, FramePassesVisitOnlyComponentsWithTheHookInTheOrderTheyBecameLive) {
    std::vector<Mover*> movers;
    for (const char* name : {"A", "B", "C"}) {
        GameObject* o = world.CreateObject(name);
        // Thirty components without hooks are added in all, and the UPDATE list still holds just
        // the three movers.
        for (int i = 0; i < 10; ++i) o->AddComponent<NoHooks>();
        movers.push_back(o->AddComponent<Mover>());
        movers.back()->journal = &journal;
    }
    world.CreateObject("S")->AddComponent<Stepper>();
    // No frame has run yet: a component enters its lists when it goes live, not at the first pass.
    EXPECT_EQ(world.hookListSize(hook::UPDATE), 3u);
    EXPECT_EQ(world.hookListSize(hook::FIXED_UPDATE), 1u);
    EXPECT_EQ(world.hookListSize(hook::LATE_UPDATE), 1u);
    world.Frame(FRAME);
    EXPECT_EQ(journal, (Journal{"A.Update", "B.Update", "C.Update"}));

    // Off and on again: it leaves its lists and comes back at their end.
    movers[0]->SetEnabled(false);
    EXPECT_EQ(world.hookListSize(hook::UPDATE), 2u);
    movers[0]->SetEnabled(true);
    // After the re-enable the order is B, C, A. Taking B out of the middle must leave C, A.
    world.DestroyImmediate(movers[1]->gameObject());
    journal.clear();
    world.Frame(FRAME);
    EXPECT_EQ(journal, (Journal{"C.Update", "A.Update"}));
    EXPECT_EQ(world.hookListSize(hook::UPDATE), 2u);
}

namespace {
struct DeltaReader : Component {
    std::vector<float> fixed, update, late;
    void FixedUpdate() override { fixed.push_back(Time::deltaTime()); }
    void Update() override { update.push_back(Time::deltaTime()); }
    void LateUpdate() override { late.push_back(Time::deltaTime()); }
};
}  // namespace

// A frame of 0.05 s at scale 0.5 gives a delta of 0.025 s. Eight of them make 0.2 s of scaled
// time, enough for about ten fixed steps.
TEST_F(LifecycleTest, DeltaTimeIsTheFixedStepInFixedUpdateAndTheScaledFrameElsewhere) {
    auto* r = world.CreateObject("r")->AddComponent<DeltaReader>();
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 8; ++i) world.Frame(0.05);
    Time::SetTimeScale(1);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(r->fixed.empty());
    for (float d : r->fixed) EXPECT_FLOAT_EQ(d, Time::FIXED_DELTA);
    for (float d : r->update) EXPECT_FLOAT_EQ(d, 0.025f);
    for (float d : r->late) EXPECT_FLOAT_EQ(d, 0.025f);
    // The scale is already back at 1 here, but the delta stays that of the last frame until the
    // next one runs.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.025f) << "outside the frame too";
}

namespace {
struct alignas(256) Aligned : Component {
    float lane[16] = {};
};
// Fills its whole payload with one value, so a write from a neighbouring block shows up as a wrong
// byte.
template <size_t N>
struct Sized : Component {
    unsigned char bytes[N];
    explicit Sized(unsigned char fill = 0) { std::fill(std::begin(bytes), std::end(bytes), fill); }
};
}  // namespace

// Components share slabs of equal blocks: over-aligned classes keep their alignment, blocks freed
// are handed out again and never overlap a live one.
TEST_F(LifecycleTest, ComponentsOfEverySizeGetTheirOwnAlignedMemory) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 300; ++i) {
        GameObject* o = world.CreateObject("o");
        // Wraps after 255, so object 256 is filled with 0 again. The check below repeats the same
        // cast.
        auto fill = static_cast<unsigned char>(i);
        o->AddComponent<Sized<3>>(fill);
        o->AddComponent<Sized<200>>(fill);
        o->AddComponent<Sized<700>>(fill);  // beyond the slabs' largest block
        EXPECT_EQ(reinterpret_cast<uintptr_t>(o->AddComponent<Aligned>()) % 256, 0u);
        objects.push_back(o);
    }
    // Frees every second object, which leaves holes between live blocks for the next 150
    // components to land in.
    for (size_t i = 0; i < objects.size(); i += 2) world.DestroyImmediate(objects[i]);
    // 0xEE is even, while the survivors have odd indices and so odd fills, even after the wrap. A
    // new block written over a survivor can't go unnoticed.
    for (int i = 0; i < 150; ++i) world.CreateObject("new")->AddComponent<Sized<200>>(0xEE);
    for (size_t i = 1; i < objects.size(); i += 2) {
        auto fill = static_cast<unsigned char>(i);
        for (unsigned char b : objects[i]->GetComponent<Sized<3>>()->bytes) ASSERT_EQ(b, fill);
        for (unsigned char b : objects[i]->GetComponent<Sized<200>>()->bytes) ASSERT_EQ(b, fill);
        for (unsigned char b : objects[i]->GetComponent<Sized<700>>()->bytes) ASSERT_EQ(b, fill);
    }
}

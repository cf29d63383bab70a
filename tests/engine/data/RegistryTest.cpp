/*
 * Checks class registry lookups and the typo suggester for class names. The fixture registers the
 * engine's and the test classes before each of its tests, so registration repeats within one
 * process and has to stand that. The tests then look classes up by data name or by C++ type and
 * compare what their Bind functions declared with what the registry reports. The suggester is a
 * plain function over a list of names and needs no fixture.
 */
#include <gtest/gtest.h>

#include "engine/data/NameSuggest.h"
#include "engine/data/Registry.h"
#include "tests/engine/data/TestClasses.h"

using namespace eng;

namespace {

struct RegistryTest : ::testing::Test {
    void SetUp() override { test::RegisterTestClasses(); }
};

TEST_F(RegistryTest, DerivedClassInheritsFieldsAndMethodsOfItsBase) {
    const ClassInfo* info = Registry::Find("AllFields");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->base(), Registry::Find("BaseThing"));
    EXPECT_NE(info->FindField("timeDelayFinish"), nullptr);
    EXPECT_EQ(info->FieldNames().front(), "timeDelayFinish");  // base fields come first
    // The override and the base's entry are both found, the derived class's first.
    auto finish = info->FindMethods("OnFinish");
    ASSERT_EQ(finish.size(), 2u);
    EXPECT_TRUE(info->IsA(Registry::Find("BaseThing")));
    EXPECT_FALSE(Registry::Find("BaseThing")->IsA(info));
}

TEST_F(RegistryTest, FieldTypeNamesDescribeTheField) {
    const ClassInfo* info = Registry::Find("AllFields");
    // An enum shows its registered name, an asset field the name of its kind in angle brackets,
    // and a list wraps the name of its element type.
    struct Case {
        const char* field;
        const char* type;
    } cases[] = {
        {"count", "int"},
        {"tint", "Color"},
        {"mode", "Mode"},
        {"target", "Ref<Transform>"},
        {"peer", "Ref<BaseThing>"},
        {"sprite", "asset<fake>"},
        {"points", "list of Ref<Transform>"},
    };
    for (const Case& c : cases) {
        const FieldInfo* f = info->FindField(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        EXPECT_EQ(f->TypeName(), c.type) << c.field;
    }
}

TEST_F(RegistryTest, RegisteringAgainKeepsOneEntry) {
    const ClassInfo* first = Registry::Find("Counter");
    test::RegisterTestClasses();
    // The address itself must stay the same, so a ClassInfo pointer taken before a repeated
    // registration remains usable.
    EXPECT_EQ(Registry::Find("Counter"), first);
    EXPECT_EQ(Registry::Find(typeid(test::Counter)), first);
    EXPECT_FALSE(Registry::Find("Transform")->creatable());
}

// A subclass the registry does not know: it must not borrow its base's data name.
struct UnnamedCounter : test::Counter {};

TEST_F(RegistryTest, DataNameIsWrittenOnceInTheClass) {
    const ClassInfo* counter = Registry::Find(typeid(test::Counter));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->name(), test::Counter::DATA_NAME);
    test::Counter c;
    EXPECT_EQ(c.TypeName(), "Counter");
    UnnamedCounter derived;
    // With no data name of its own the class falls back to its C++ name, without the namespace.
    // Inheriting DATA_NAME is not enough, which is what HAS_OWN_DATA_NAME tells apart below.
    EXPECT_EQ(derived.TypeName(), "UnnamedCounter");
    EXPECT_EQ(Registry::NameOf(&derived), "UnnamedCounter");
    EXPECT_FALSE(HAS_OWN_DATA_NAME<UnnamedCounter>);
    EXPECT_TRUE(HAS_OWN_DATA_NAME<test::Counter>);
}

TEST(NameSuggestTest, SuggestsOnlyPlausibleTypos) {
    std::vector<std::string> names = {"SpriteRenderer", "BoxCollider2D", "DragableObj"};
    // Two letters are missing here; below, two letters differ in case and one g is extra. Camera
    // is too far from every name to be offered.
    EXPECT_EQ(NearestName("SpriteRender", names), "SpriteRenderer");
    EXPECT_EQ(NearestName("spriterenderer", names), "SpriteRenderer");
    EXPECT_EQ(NearestName("DraggableObj", names), "DragableObj");
    EXPECT_EQ(NearestName("Camera", names), "");
    EXPECT_EQ(NearestName("x", {}), "");
    // A name far longer than any real one is no typo, and costs no distance over every name.
    EXPECT_EQ(NearestName(std::string(1'000'000, 'S'), names), "");
    EXPECT_EQ(NearestName("SpriteRenderer", {std::string(MAX_SUGGESTED_LENGTH + 1, 'S')}), "");
}

}  // namespace

// Declared ranges: content outside them is refused with the allowed range and the field keeps
// its default; numbers beyond the float range are refused whether a range is declared or not.

#include "engine/data/FieldRange.h"

#include <gmock/gmock.h>

#include "engine/data/Registry.h"
#include "tests/engine/data/DataFixture.h"

using namespace eng;
using testing::HasSubstr;

namespace {

// A component with one field for each way of declaring a range, and free with none. The defaults
// differ from the refused values in the tests, so a field that kept its default can be told from
// one that was written.
class Ranged : public Component {
public:
    float radius = 0.5f;
    int count = 3;
    Vec2 offset{1, 1};
    std::vector<Vec2> points{{0, 0}};
    float free = 2;

    // For points, the bounds of Range apply to each number, while AtMost limits the entries: five
    // points fail by count, and [1,-5e6] fails by value.
    static void Bind(ClassBuilder<Ranged>& b) {
        b.Field("radius", &Ranged::radius, Range(0.001, 1e4))
            .Field("count", &Ranged::count, AtLeast(0))
            .Field("offset", &Ranged::offset, Range(-1e6, 1e6))
            .Field("points", &Ranged::points, Range(-1e6, 1e6).AtMost(4))
            .Field("free", &Ranged::free);
    }
};

struct FieldRangeTest : test::DataTest {
    void SetUp() override {
        // The override replaces the fixture's SetUp, so that one is called by hand. Without it the
        // clock would not be reset and the shared test classes not registered.
        DataTest::SetUp();
        Registry::Register<Ranged>("Ranged");
    }
};

TEST_F(FieldRangeTest, ValuesOutsideTheRangeAreRefusedAndTheDefaultKept) {
    struct Case {
        const char* field;
        const char* value;
        const char* reason;
    };
    // 1e39 and 1e300 are valid doubles but lie beyond the largest float, about 3.4e38, so they get
    // the "out of range" message even on offset, which has declared bounds. 1e30 still fits a
    // float and is stopped by the bounds of radius instead.
    const Case cases[] = {
        {"radius", "1e30", "expected a number from 0.001 to 10000, got 1e+30"},
        {"radius", "0", "expected a number from 0.001 to 10000, got 0"},
        {"count", "-1", "expected a number of 0 or more, got -1"},
        {"offset", "[0, 1e300]", "number 1e+300 is out of range"},
        {"offset", "[0, 2e6]", "expected a number from -1e+06 to 1e+06, got 2e+06"},
        {"points", "[[0,0],[1,0],[1,1],[0,1],[0,2]]", "expected at most 4 entries, got 5"},
        {"points", "[[0,0],[1,-5e6]]", "expected a number from -1e+06 to 1e+06, got -5e+06"},
        {"free", "1e39", "number 1e+39 is out of range"},
        {"free", "-1e300", "number -1e+300 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        // The first literal ends with the quote that opens the field name and the next one closes
        // it, giving for example "count": -1.
        LoadJob job = Job(std::string(R"({"name": "R", "components": [{"type": "Ranged", ")") + c.field +
                          "\": " + c.value + "}]}");
        ASSERT_EQ(job.errors().size(), 1u) << JoinErrors(job.errors());
        // The pointer stops at the field, even when the bad number sits deep inside a list.
        EXPECT_EQ(job.errors()[0].pointer, std::string("/components/0/") + c.field);
        EXPECT_THAT(job.errors()[0].reason, HasSubstr(c.reason));
        // A refused field does not sink the load: the tree can still be attached.
        GameObject* root = job.AttachTo(nullptr);
        ASSERT_NE(root, nullptr);
        Ranged* r = root->GetComponent<Ranged>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->radius, 0.5f);
        EXPECT_EQ(r->count, 3);
        EXPECT_EQ(r->offset, Vec2(1, 1));
        EXPECT_EQ(r->points.size(), 1u);
        EXPECT_EQ(r->free, 2);
    }
}

TEST_F(FieldRangeTest, ValuesInsideTheRangeAreTaken) {
    // Bounds are inclusive: 10000, 0 and both ends of offset sit exactly on a limit, and so do the
    // four points. Load fails the test on an error, which covers offset and free, not read back
    // below.
    GameObject* root = Load(R"({"name": "R", "components": [{"type": "Ranged", "radius": 10000, "count": 0,
        "offset": [-1e6, 1e6], "points": [[0,0],[1,0],[1,1],[0,1]], "free": -3e38}]})");
    ASSERT_NE(root, nullptr);
    Ranged* r = root->GetComponent<Ranged>();
    EXPECT_EQ(r->radius, 10000);
    EXPECT_EQ(r->count, 0);
    EXPECT_EQ(r->points.size(), 4u);
    EXPECT_EQ(Registry::Find("Ranged")->FindField("radius")->range()->Describe(), "from 0.001 to 10000");
}

}  // namespace

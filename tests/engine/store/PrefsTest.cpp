// The facade as the game sees it, on both backends. On the file backend every check is made again
// after closing and reopening the file, so a value that lived only in the read view is caught.

#include "engine/store/Prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>

#include "tests/engine/store/StoreTestSupport.h"

using eng::Prefs;

namespace {

// Runs each TEST_P body once per backend, with the parameter "memory" or "file" choosing what
// OpenStore sets up. Prefs is reached through static calls, so the open store is shared by the
// whole process: SetUp opens one before the body and TearDown closes it before the next test.
// Bodies write through Prefs and pass their checks to NowAndAfterReopen, which on the file backend
// runs them a second time against what the file holds.
class PrefsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { OpenStore(); }
    void TearDown() override { Prefs::Close(); }

    bool OnFile() const { return std::string(GetParam()) == "file"; }
    void OpenStore() {
        // ASSERT_TRUE returns from the function it stands in, which is why opening lives in a void
        // helper. A failure during SetUp makes GoogleTest skip the test body.
        if (OnFile())
            ASSERT_TRUE(Prefs::Open(folder.File("prefs.db")));
        else
            Prefs::UseMemory();
    }
    /// Runs check now and, on the file backend, again after a reopen.
    template <class F>
    void NowAndAfterReopen(F check) {
        check();
        if (!OnFile()) return;
        // The close has to come before the reopen: it ends the store that took the writes, so the
        // second check can only pass on values read back from the file.
        Prefs::Close();
        OpenStore();
        check();
    }
    /// A key unique to this backend, since "logged once" is remembered for the whole process.
    std::string Key(const std::string& name) const { return std::string(GetParam()) + ":" + name; }

    // GoogleTest builds a new fixture for each test, so each starts with an empty folder. The
    // folder goes when the fixture is destroyed, after TearDown has closed the store inside it.
    test::ScratchFolder folder;
};

// Keys the game builds from text it does not control, and keys that share prefixes.
const std::string ODD_KEYS[] = {
    "", "Hint", "Hint12", "ключ 🔑 钥匙", std::string("a\0b", 3), "'); DROP TABLE prefs; --", "line\nbreak"};

// Covers both the default passed by the caller and the one used when none is passed: 0, 0.0f and
// the empty string. HasKey comes last to show that the earlier reads of "Coin" did not create it.
TEST_P(PrefsTest, MissingKeysReturnTheCallersDefault) {
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_emoji", 1), 1);
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    EXPECT_EQ(Prefs::GetFloat("IQ", 85.0f), 85.0f);
    EXPECT_EQ(Prefs::GetFloat("IQ"), 0.0f);
    EXPECT_EQ(Prefs::GetString("Language", "en"), "en");
    EXPECT_EQ(Prefs::GetString("LastDayLogin"), "");
    EXPECT_FALSE(Prefs::HasKey("Coin"));
}

TEST_P(PrefsTest, ValuesRoundTripExactly) {
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN, 123456789};
    // Includes values a detour through text or a plain comparison could lose: negative zero, both
    // infinities, the largest floats, and 1e-45f, which rounds to the smallest subnormal.
    const float floats[] = {0.1f, -0.0f, 85.0f, FLT_MAX, -FLT_MAX, FLT_MIN, 1e-45f, 3.14159274f, INFINITY, -INFINITY};
    // The string with a NUL inside passes its length, 10, because the constructor without one
    // would stop at the NUL and test only "nul".
    const std::string strings[] = {"",
                                   "01",
                                   "2026-12-22 21:45:00",
                                   "Ünïcödé 🔑 钥匙",
                                   std::string("nul\0inside", 10),
                                   "'; DELETE FROM prefs; --",
                                   std::string(200000, 'x')};
    for (size_t i = 0; i < std::size(ints); ++i) ASSERT_TRUE(Prefs::SetInt("i" + std::to_string(i), ints[i]));
    for (size_t i = 0; i < std::size(floats); ++i) ASSERT_TRUE(Prefs::SetFloat("f" + std::to_string(i), floats[i]));
    for (size_t i = 0; i < std::size(strings); ++i) ASSERT_TRUE(Prefs::SetString("s" + std::to_string(i), strings[i]));
    // Each odd key stores its own index, so keys that got mixed up would show: "Hint" must give 1
    // and "Hint12" must give 2.
    for (size_t i = 0; i < std::size(ODD_KEYS); ++i) ASSERT_TRUE(Prefs::SetInt(ODD_KEYS[i], static_cast<int>(i)));

    NowAndAfterReopen([&] {
        // The default 7 is not among the stored numbers, so a lost value cannot pass as a stored
        // one. The string default does the same for the stored empty string.
        for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(Prefs::GetInt("i" + std::to_string(i), 7), ints[i]);
        // Floats are compared by their bits, since -0.0f == 0.0f is true and would hide a lost
        // sign.
        for (size_t i = 0; i < std::size(floats); ++i)
            EXPECT_EQ(std::bit_cast<uint32_t>(Prefs::GetFloat("f" + std::to_string(i), 7)),
                      std::bit_cast<uint32_t>(floats[i]))
                << floats[i];
        for (size_t i = 0; i < std::size(strings); ++i)
            EXPECT_EQ(Prefs::GetString("s" + std::to_string(i), "default"), strings[i]) << i;
        for (size_t i = 0; i < std::size(ODD_KEYS); ++i)
            EXPECT_EQ(Prefs::GetInt(ODD_KEYS[i], -1), static_cast<int>(i)) << eng::QuoteKey(ODD_KEYS[i]);
    });
}

// Reading "Heart" as a string must give the default, which shows that the int took the place of
// the string and does not sit beside it. 90.5 and 91.25 are exact in binary, so comparing with ==
// is sound.
TEST_P(PrefsTest, WritingAKeyWithAnotherTypeReplacesValueAndType) {
    Prefs::SetString("Heart", "five");
    Prefs::SetInt("Heart", 5);
    Prefs::SetFloat("IQ", 90.5f);
    Prefs::SetFloat("IQ", 91.25f);
    NowAndAfterReopen([] {
        EXPECT_EQ(Prefs::GetInt("Heart"), 5);
        EXPECT_EQ(Prefs::GetString("Heart", "none"), "none");
        EXPECT_EQ(Prefs::GetFloat("IQ"), 91.25f);
    });
}

// Writes a value of the given type, or reads with it and says whether the default came back.
void StoreAs(const std::string& key, eng::PrefType type) {
    switch (type) {
        case eng::PrefType::Int: Prefs::SetInt(key, 3); break;
        case eng::PrefType::Float: Prefs::SetFloat(key, 3.5f); break;
        case eng::PrefType::String: Prefs::SetString(key, "3"); break;
    }
}
// Works only together with StoreAs: the defaults -9, -9.5f and "dflt" differ from the 3, 3.5f and
// "3" stored there, so getting one back means that the stored value was not converted.
bool ReadsDefaultAs(const std::string& key, eng::PrefType type) {
    switch (type) {
        case eng::PrefType::Int: return Prefs::GetInt(key, -9) == -9;
        case eng::PrefType::Float: return Prefs::GetFloat(key, -9.5f) == -9.5f;
        case eng::PrefType::String: return Prefs::GetString(key, "dflt") == "dflt";
    }
    return false;
}

TEST_P(PrefsTest, ReadingWithTheWrongTypeReturnsTheDefaultAndLogsOnce) {
    using T = eng::PrefType;
    // All ordered pairs of two different types: three stored types times two wrong ways to read
    // each makes six.
    const std::pair<T, T> cases[] = {{T::Int, T::Float},    {T::Int, T::String}, {T::Float, T::Int},
                                     {T::Float, T::String}, {T::String, T::Int}, {T::String, T::Float}};
    for (auto [stored, read] : cases) {
        // Each pair gets its own key, because a key used twice would already have spent its single
        // log line.
        const std::string key = Key(std::string(eng::TypeName(stored)) + "-" + std::string(eng::TypeName(read)));
        SCOPED_TRACE(key);
        StoreAs(key, stored);
        // Capture starts after the value is stored, so the count below covers the reads alone:
        // three passes, one line.
        test::ErrorLines errors;
        for (int pass = 0; pass < 3; ++pass) EXPECT_TRUE(ReadsDefaultAs(key, read));
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_EQ(errors.Count({key, "of type " + std::string(eng::TypeName(stored)),
                                "read as " + std::string(eng::TypeName(read))}),
                  1u)
            << errors.lines[0];
        EXPECT_TRUE(Prefs::HasKey(key));
    }
}

TEST_P(PrefsTest, ABatchHoldsItsWritesReadableAndStoresThemWhenTheOutermostEnds) {
    Prefs::SetInt("Coin", 10);
    {
        // The batch ends when this object goes out of scope, so the checks on stored values come
        // after the closing brace.
        Prefs::Batch win;
        Prefs::SetInt("Coin", Prefs::GetInt("Coin") + 30);
        Prefs::SetString("Stats_4", "31");
        EXPECT_EQ(Prefs::GetInt("Coin"), 40) << "a batch's reads see its writes";
        {
            // This batch ends while the outer one is still open. Its write must still be there
            // once both are done.
            Prefs::Batch inner;
            Prefs::SetInt("Level", 5);
        }
        // Written and deleted within one batch: the later call has to win, both in the read view
        // and in the file.
        Prefs::SetString("Gone", "x");
        Prefs::DeleteKey("Gone");
    }
    NowAndAfterReopen([] {
        EXPECT_EQ(Prefs::GetInt("Coin"), 40);
        EXPECT_EQ(Prefs::GetString("Stats_4"), "31");
        EXPECT_EQ(Prefs::GetInt("Level"), 5);
        EXPECT_FALSE(Prefs::HasKey("Gone"));
    });
}

TEST_P(PrefsTest, DeleteKeyRemovesOnlyThatKeyAndDeleteAllRemovesEverything) {
    Prefs::SetInt("Hint", 4);
    Prefs::SetInt("Hint12", 1);
    Prefs::SetString("Language", "vi");
    // "Hint" is a prefix of "Hint12", so a delete that matched by prefix would take both. Deleting
    // a key that was never written counts as success.
    EXPECT_TRUE(Prefs::DeleteKey("Hint"));
    EXPECT_TRUE(Prefs::DeleteKey("never-written"));
    NowAndAfterReopen([] {
        EXPECT_FALSE(Prefs::HasKey("Hint"));
        EXPECT_EQ(Prefs::GetInt("Hint", 1), 1);
        EXPECT_EQ(Prefs::GetInt("Hint12"), 1);
        EXPECT_EQ(Prefs::GetString("Language"), "vi");
    });
    EXPECT_TRUE(Prefs::DeleteAll());
    NowAndAfterReopen([] {
        EXPECT_FALSE(Prefs::HasKey("Hint12"));
        EXPECT_FALSE(Prefs::HasKey("Language"));
    });
    // The store keeps working after being emptied.
    Prefs::SetInt("Coin", 30);
    NowAndAfterReopen([] { EXPECT_EQ(Prefs::GetInt("Coin"), 30); });
}

// A refused write returns false, logs one line naming the key, and must leave the earlier 85 in
// the file as well as in memory.
TEST_P(PrefsTest, NaNIsRefusedAndTheKeyKeepsItsValue) {
    const std::string key = Key("IQ");
    Prefs::SetFloat(key, 85.0f);
    test::ErrorLines errors;
    EXPECT_FALSE(Prefs::SetFloat(key, NAN));
    EXPECT_EQ(errors.Count({key, "NaN"}), 1u);
    NowAndAfterReopen([&] { EXPECT_EQ(Prefs::GetFloat(key), 85.0f); });
}

TEST(PrefsOpenTest, AFileThatCannotBeOpenedFallsBackToMemoryAndLeavesThePathAlone) {
    test::ScratchFolder folder;
    const std::string notAFile = folder.File("prefs.db");
    // A folder at the store's path makes the open fail without any damaged content being involved,
    // so nothing may be moved aside.
    std::filesystem::create_directory(notAFile);
    test::ErrorLines errors;
    EXPECT_FALSE(Prefs::Open(notAFile));
    EXPECT_EQ(errors.Count({"memory only"}), 1u);
    EXPECT_EQ(errors.Count({"damaged"}), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(notAFile));
    // Although Open returned false, the facade must stay usable, with values kept in memory.
    EXPECT_TRUE(Prefs::SetInt("Coin", 30));
    EXPECT_EQ(Prefs::GetInt("Coin"), 30);
    // This test has no fixture to close the store for it.
    Prefs::Close();
}

// The last argument turns the parameter into the end of the test's name, such as
// ValuesRoundTripExactly/file, so a failure shows its backend.
INSTANTIATE_TEST_SUITE_P(Backends, PrefsTest, ::testing::Values("memory", "file"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace

/*
 * Pins down the player's record as it lies in the key-value store: its defaults, key names, text
 * forms and the bounds put on odd values. The tests mostly write through one side, either the raw
 * store or the typed functions, and read back through the other, so a change of key or format
 * shows up even when both typed functions agree. Some setters add to the stored value and others
 * replace it, so the order of calls within a test matters.
 */
#include "game/core/PrefInfo.h"

#include <gmock/gmock.h>

#include "tests/game/GameFixture.h"

using eng::Prefs;
using game::GameMode;
using game::PrefInfo;

namespace {

using PrefInfoTest = test::GameTest;

TEST_F(PrefInfoTest, AFreshRecordReadsTheDefaults) {
    for (GameMode mode : {GameMode::ReverOroz, GameMode::emoji, GameMode::question, GameMode::iqPack}) {
        EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(mode), 1);
        // The text holds the stars first and then a flag for an open level. Level 1 starts as
        // "01", open without stars, and a later level as "00".
        EXPECT_EQ(PrefInfo::GetLevelStats(1, mode), "01");
        EXPECT_EQ(PrefInfo::GetLevelStats(7, mode), "00");
    }
    EXPECT_EQ(PrefInfo::TotalHint(), 1);
    EXPECT_EQ(PrefInfo::GetHeart(), 5);
    EXPECT_TRUE(PrefInfo::IsUsingAd());
    EXPECT_TRUE(PrefInfo::IsUnlocked(0, 0));
    EXPECT_FALSE(PrefInfo::IsUnlocked(1, 0));
    EXPECT_FLOAT_EQ(PrefInfo::GetIQ(), 85.0f);
    EXPECT_EQ(PrefInfo::GetText(game::prefkey::UnlockIQPack), "30,60,90,120,150");
    EXPECT_EQ(PrefInfo::GetDate(game::prefkey::TimeToShowAds), (eng::DateTime{1990, 1, 1, 0, 0, 0}));
}

TEST_F(PrefInfoTest, AStoredUnlockedLevelBelowOneReadsAsOne) {
    for (int stored : {0, -3}) {
        // Writing straight to the store bypasses the typed setter, so this shows that the bound is
        // applied when the value is read.
        Prefs::SetInt("TotalUnlockedLevel_ReverOroz", stored);
        EXPECT_EQ(PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz), 1) << stored;
    }
}

TEST_F(PrefInfoTest, KeysAreModeNamesAndPlainNumbers) {
    PrefInfo::SetLevelStats(4, GameMode::question, 3, true);
    EXPECT_EQ(Prefs::GetString("Stats_4_question"), "31");
    PrefInfo::SetTotalUnlockedLevel(9, GameMode::emoji);
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_emoji"), 9);
    // The index comes first in the call but last in the key, and a stored 1 means open in spite of
    // the key's name.
    PrefInfo::SetUnlocked(3, true, 0);
    EXPECT_EQ(Prefs::GetInt("Lock_0_3"), 1);
    // The hint flag of level 12 and the hint stock share a prefix and nothing else.
    Prefs::SetInt(PrefInfo::LevelHintKey(12), 1);
    EXPECT_EQ(PrefInfo::LevelHintKey(12), "Hint12");
    EXPECT_EQ(PrefInfo::TotalHint(), 1);
}

TEST_F(PrefInfoTest, HintStockAndItsCounters) {
    // The argument is a change, not a new total: the fresh stock of 1 goes to 0 here, and the
    // later 3 brings it from 0 to 3.
    PrefInfo::SetHint(-1);
    EXPECT_EQ(Prefs::GetInt("Hint"), 0);
    EXPECT_EQ(PrefInfo::HudHintText(0), "");  // the HUD counter clears and its badge hides
    EXPECT_EQ(PrefInfo::PanelHintText(0), "x0");
    PrefInfo::SetHint(3);
    EXPECT_EQ(PrefInfo::TotalHint(), 3);
    EXPECT_EQ(PrefInfo::HudHintText(3), "3");
}

TEST_F(PrefInfoTest, HeartsNeverReadBelowZeroAndAreFullWhenUnlimited) {
    // Unlike SetHint, this replaces the value: added to the fresh 5, -2 would read as 3, not 0.
    PrefInfo::SetHeart(-2);
    EXPECT_EQ(PrefInfo::GetHeart(), 0);
    // With 0 hearts stored, a reading of 5 can come just from the unlimited flag.
    PrefInfo::SetHeart(0);
    Prefs::SetInt("UnlimitedHeart", 1);
    EXPECT_EQ(PrefInfo::GetHeart(), 5);
    Prefs::SetInt("UnlimitedHeart", 2);  // only exactly 1 means unlimited
    EXPECT_EQ(PrefInfo::GetHeart(), 0);
}

TEST_F(PrefInfoTest, SevenDailyGiftsCloseTheCycleOnce) {
    for (int i = 0; i < 7; ++i) PrefInfo::SetCurrentDailyGiftIndex();
    EXPECT_EQ(PrefInfo::CurrentDailyIndex(), 0);
    EXPECT_TRUE(PrefInfo::Complete7Day());
    EXPECT_EQ(PrefInfo::GetDayClaim(), 7);
    // The index wraps to 0 after seven claims while the day count runs on to 14. The completion
    // line is logged for the first cycle and not again for the second.
    for (int i = 0; i < 7; ++i) PrefInfo::SetCurrentDailyGiftIndex();
    EXPECT_EQ(PrefInfo::GetDayClaim(), 14);
    EXPECT_EQ(Logged("Complete 7 day"), 1);
}

TEST_F(PrefInfoTest, IQGainFallsInTheRangeOfTheLevel) {
    struct Case {
        int level;
        float low, high;
    };
    // The pairs 99/100 and 199/200 sit on either side of the two steps, so moving a limit by one
    // level fails here.
    for (Case c : {Case{1, 0.35f, 0.45f}, Case{99, 0.35f, 0.45f}, Case{100, 0.15f, 0.25f}, Case{199, 0.15f, 0.25f},
                   Case{200, 0.05f, 0.10f}, Case{275, 0.05f, 0.10f}}) {
        // The gain is drawn at random, so one draw would prove little about the range.
        for (int i = 0; i < 200; ++i) {
            float gain = PrefInfo::IQGain(c.level);
            ASSERT_GE(gain, c.low) << "level " << c.level;
            ASSERT_LE(gain, c.high) << "level " << c.level;
        }
    }
}

TEST_F(PrefInfoTest, StoredStatsThatAreNoStatsReadAsTheLevelDefault) {
    // The same text goes to both levels because the fallback depends on the level. " 31" shows
    // that a valid value behind a space is refused rather than trimmed.
    for (const char* bad : {"", "3", "x1", "-1", " 31"}) {
        Prefs::SetString("Stats_1_ReverOroz", bad);
        Prefs::SetString("Stats_7_ReverOroz", bad);
        EXPECT_EQ(PrefInfo::GetLevelStats(1, GameMode::ReverOroz), "01") << '"' << bad << '"';
        EXPECT_EQ(PrefInfo::GetLevelStats(7, GameMode::ReverOroz), "00") << '"' << bad << '"';
        EXPECT_EQ(PrefInfo::GetLevelStars(7, GameMode::ReverOroz), 0);
    }
}

TEST_F(PrefInfoTest, DatesAreWrittenInOneFormAndAnUnreadableOneIsNow) {
    eng::DateTime when{2026, 2, 3, 4, 5, 6};
    PrefInfo::SetLastDieTime(when);
    EXPECT_EQ(Prefs::GetString("LastDieTime"), "2026-02-03 04:05:06");
    EXPECT_EQ(PrefInfo::GetLastDieTime(), when);

    // The later readings are compared with this one, so the test relies on a clock that does not
    // run on between calls.
    eng::DateTime now = eng::clock::Current().Now();
    Prefs::DeleteKey("LastDieTime");
    EXPECT_EQ(PrefInfo::GetLastDieTime().ToSeconds(), now.ToSeconds());  // absent: the current time
    // The last text has the right shape but an impossible month, day and hour, so matching the
    // pattern is not enough to be accepted.
    for (const char* bad : {"23/12/2026 10:00:00 PM", "", "2026-13-40 99:00:00"}) {
        Prefs::SetString("LastDieTime", bad);
        EXPECT_EQ(PrefInfo::GetLastDieTime().ToSeconds(), now.ToSeconds()) << '"' << bad << '"';
        // Reading has a side effect here: the current time is written back over the bad text, so
        // later reads find a valid date.
        EXPECT_EQ(Prefs::GetString("LastDieTime"), PrefInfo::DateText(now)) << "replaced in the one form";
    }
}

}  // namespace

// The daily gift over a clock the test sets: calendar days (across a month's end), missed days,
// the seventh day, restarts on a day whose gift was or was not claimed, and damaged records.

#include <gtest/gtest.h>

#include "tests/game/MainSceneFixture.h"

#include "game/economy/UIDailyGiftPanel.h"

using game::DailyRewardManager;
using game::PrefInfo;

namespace {

// Opens the daily gift panel on chosen dates and checks which gift is offered, what a claim pays
// and what the record keeps. StartAt installs the clock, replaces the world, starts the scene and
// opens the panel, while the player record survives, which is how a restart is played. Tests that
// need a history write the day index and last claim date before calling it. A new player already
// owns one hint, hence the sums of the form 1 + gifts[i].
struct DailyGiftTest : test::MainSceneTest {
    const std::string PANEL = "Canvas/Panels/UIDailyGiftPanel";
    const std::vector<int> gifts{1, 2, 3, 3, 4, 5, 8};

    void StartAt(eng::DateTime when) {
        auto fixed = std::make_unique<eng::FixedClock>(when);
        // Keeps a plain pointer before ownership moves to the installed clock; it is good only
        // until another clock is installed. The clock must be in place before Start, so that the
        // scene sees the chosen day.
        clock = fixed.get();
        eng::clock::Install(std::move(fixed));
        world = std::make_unique<eng::World>();  // a restart: the record stays
        Start();
        Click("Canvas/Home/Bottom/Gift");
        ASSERT_TRUE(Shown(PANEL));
    }
    // Takes a day index from 0, as the record does, while the objects are named from 1: Day(0)
    // ends in "/1".
    std::string Day(int i) { return PANEL + "/Card/Days/" + std::to_string(i + 1); }
    // True only when the claim button works and the doubling button is shown, so a false result
    // means that at least one of them is off. Looks the button up on each call because a restart
    // destroys the old world's objects.
    bool ClaimOpen() {
        auto* b = Object(PANEL + "/Card/Claim")->GetComponent<eng::ui::Button>();
        return b->interactable && Shown(PANEL + "/Card/Double");
    }
    void Claim() { Click(PANEL + "/Card/Claim"); }
};

TEST_F(DailyGiftTest, TheFirstGiftIsOfferedUntilClaimedAndThenCountsDownToMidnight) {
    StartAt({2027, 1, 5, 9, 30, 0});
    EXPECT_TRUE(ClaimOpen());
    // Gold marks the day on offer and grey a day that cannot be claimed now.
    EXPECT_EQ(Sprite(Day(0)), "image:ui/button_gold.png");
    EXPECT_EQ(Sprite(Day(1)), "image:ui/button_grey.png");
    EXPECT_EQ(Text(Day(6) + "/Reward"), "x8");
    EXPECT_EQ(PrefInfo::TimeLastDayLogin(), "") << "nothing is recorded before a claim";

    // Only the world is replaced: the clock installed by StartAt stays, so it is still the same
    // day.
    world = std::make_unique<eng::World>();  // a restart the same day, nothing claimed
    Start();
    EXPECT_TRUE(Shown("Canvas/Home/Bottom/Gift/Badge")) << "the home screen says a gift waits";
    Click("Canvas/Home/Bottom/Gift");
    EXPECT_TRUE(ClaimOpen());

    Claim();
    EXPECT_EQ(PrefInfo::TotalHint(), 1 + gifts[0]);
    EXPECT_EQ(PrefInfo::CurrentDailyIndex(), 1);
    EXPECT_FALSE(ClaimOpen());
    EXPECT_TRUE(Shown(Day(0) + "/Tick"));
    EXPECT_TRUE(Shown(PANEL + "/Card/Countdown"));
    // From 9:30 to midnight is 14 h 30 min, and the countdown is already just below that.
    // Comparing four characters leaves the last minute digit and the seconds free.
    EXPECT_EQ(Text(PANEL + "/Card/Countdown").substr(0, 4), "14:2") << "two digits each, to midnight";
    Claim();  // the disabled button, or any second way, pays nothing more
    // Calls the handler directly, past the disabled button, to show that the handler itself
    // refuses a second payment.
    Object(PANEL)->GetComponent<DailyRewardManager>()->OnX2Reward();
    EXPECT_EQ(PrefInfo::TotalHint(), 1 + gifts[0]);

    world = std::make_unique<eng::World>();  // a restart the same day after the claim
    Start();
    EXPECT_FALSE(Shown("Canvas/Home/Bottom/Gift/Badge"));
    Click("Canvas/Home/Bottom/Gift");
    EXPECT_FALSE(ClaimOpen());
    EXPECT_TRUE(Shown(Day(0) + "/Tick"));
}

// Days are calendar dates: the same day of the month in another month, or a day just past a
// month's or a year's end, is a new day; any number of missed days offers just the next gift.
TEST_F(DailyGiftTest, EveryNewCalendarDayOffersTheNextGiftOfTheCycle) {
    struct Case {
        const char* what;
        eng::DateTime claimed, visit;
        bool offered;
    };
    // Elapsed time does not decide: 90 seconds across midnight open a gift, while almost 24 hours
    // within one date do not. A differing date is not enough either, since an earlier one offers
    // nothing.
    const Case cases[] = {
        {"a minute past midnight", {2027, 1, 5, 23, 59, 0}, {2027, 1, 6, 0, 0, 30}, true},
        {"across a month's end", {2027, 1, 31, 22, 0, 0}, {2027, 2, 1, 8, 0, 0}, true},
        {"across a year's end", {2026, 12, 31, 22, 0, 0}, {2027, 1, 1, 8, 0, 0}, true},
        {"the same day of the next month", {2027, 1, 5, 10, 0, 0}, {2027, 2, 5, 10, 0, 0}, true},
        {"later the same day", {2027, 1, 5, 0, 0, 1}, {2027, 1, 5, 23, 58, 0}, false},
        {"five days missed", {2027, 1, 5, 10, 0, 0}, {2027, 1, 10, 10, 0, 0}, true},
        {"a clock turned back", {2027, 1, 5, 10, 0, 0}, {2027, 1, 4, 10, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Index 2 means two gifts are taken and the third is next. Both values must be stored
        // before StartAt, which opens the panel from them.
        PrefInfo::SetInt(game::prefkey::CurrentDailyIndex, 2);
        PrefInfo::SaveTimeLastLogin(PrefInfo::DateText(c.claimed));
        StartAt(c.visit);
        EXPECT_EQ(ClaimOpen(), c.offered);
        EXPECT_TRUE(Shown(Day(1) + "/Tick"));
        EXPECT_EQ(Sprite(Day(2)), c.offered ? "image:ui/button_gold.png" : "image:ui/button_grey.png")
            << "the cycle is not reset";
        if (!c.offered) continue;
        Claim();
        // The third gift pays 3 hints, 1 + 3 = 4, and the index moves by one even after five
        // missed days.
        EXPECT_EQ(PrefInfo::TotalHint(), 1 + gifts[2]);
        EXPECT_EQ(PrefInfo::CurrentDailyIndex(), 3);
    }
}

TEST_F(DailyGiftTest, TheSeventhDayCompletesTheCycleOnceAndTheNextDayStartsItAgain) {
    PrefInfo::SetInt(game::prefkey::CurrentDailyIndex, 6);
    PrefInfo::SaveTimeLastLogin("2027-01-10 12:00:00");
    StartAt({2027, 1, 11, 12, 0, 0});
    Claim();
    // The last gift pays 8 hints, 1 + 8 = 9, and the index wraps from 6 to 0.
    EXPECT_EQ(PrefInfo::TotalHint(), 1 + gifts[6]);
    EXPECT_EQ(PrefInfo::CurrentDailyIndex(), 0);
    EXPECT_TRUE(PrefInfo::Complete7Day());
    EXPECT_EQ(Logged("Complete 7 day"), 1);

    world = std::make_unique<eng::World>();
    Start();
    Click("Canvas/Home/Bottom/Gift");
    EXPECT_FALSE(ClaimOpen()) << "the cycle's last gift was today's";
    // The index is 0 again, as for a new player, yet the finished week keeps its seven ticks for
    // the rest of that day.
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(Shown(Day(i) + "/Tick")) << i;

    StartAt({2027, 1, 12, 7, 0, 0});
    EXPECT_TRUE(ClaimOpen());
    EXPECT_EQ(Sprite(Day(0)), "image:ui/button_gold.png");
    EXPECT_FALSE(Shown(Day(6) + "/Tick"));
    Claim();
    EXPECT_EQ(PrefInfo::CurrentDailyIndex(), 1);
    // Log lines add up over the restarts, so a count of 1 covers both claims.
    EXPECT_EQ(Logged("Complete 7 day"), 1) << "the cycle is marked complete once";
}

TEST_F(DailyGiftTest, TheDoubledGiftPaysTwiceTheDaysHintsBeforeTheVideo) {
    PrefInfo::SetInt(game::prefkey::CurrentDailyIndex, 4);
    PrefInfo::SaveTimeLastLogin("2027-01-10 12:00:00");
    StartAt({2027, 1, 11, 12, 0, 0});
    Click(PANEL + "/Card/Double");
    // Day index 4 gives 4 hints, so doubling makes 1 + 2 × 4 = 9. Only the hints double: the index
    // still moves by one, from 4 to 5.
    EXPECT_EQ(PrefInfo::TotalHint(), 1 + 2 * gifts[4]);
    EXPECT_EQ(Logged("ShowVideo doubled daily gift"), 1);
    EXPECT_EQ(PrefInfo::CurrentDailyIndex(), 5);
    EXPECT_FALSE(ClaimOpen());
}

TEST_F(DailyGiftTest, ADamagedRecordIsReplacedWithASafeStartAndSaysSo) {
    // Valid indexes run from 0 to 6, and the date below is not in the form the record uses. Both
    // faults are set together, and the panel must still offer the first gift.
    PrefInfo::SetInt(game::prefkey::CurrentDailyIndex, 9);
    PrefInfo::SaveTimeLastLogin("5/1/2027 10:00 PM");
    StartAt({2027, 1, 11, 12, 0, 0});
    EXPECT_GE(Logged("stored day 9 is outside the cycle"), 1);
    EXPECT_GE(Logged("\"LastDayLogin\" holds \"5/1/2027 10:00 PM\""), 1);
    EXPECT_TRUE(ClaimOpen());
    EXPECT_EQ(Sprite(Day(0)), "image:ui/button_gold.png");
    Claim();
    EXPECT_EQ(PrefInfo::TotalHint(), 1 + gifts[0]);
    // The compared part stops after the hour, so time passing during the test does not matter.
    EXPECT_EQ(PrefInfo::TimeLastDayLogin().substr(0, 14), "2027-01-11 12:") << "stored in the one date form";
}

}  // namespace

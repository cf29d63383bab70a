// The screens' decisions that need no scene: level-list pages and tile looks, IQ-pack marks and
// unlock lists, the win screen's offers by mode, the countdown texts.

#include <gtest/gtest.h>

#include "game/ui/ScreenRules.h"

using namespace game;
using namespace game::rules;

namespace {

// A page holds 12 levels, so 275 levels need 23 pages (22 full ones make 264) and level 30 is on
// page 3, which runs from 25 to 36. Expected values are listed as previous, chapter, next, total.
TEST(ScreenRules, LevelListPagesWrap) {
    struct Case {
        int level, total;
        Pages expected;
    } cases[] = {
        {30, 275, {2, 3, 4, 23}},    {1, 275, {23, 1, 2, 23}},
        {275, 275, {22, 23, 1, 23}}, {276, 275, {22, 23, 1, 23}},  // past the last level: the last page
        {12, 12, {1, 1, 1, 1}},                                    // one page wraps onto itself
    };
    for (const Case& c : cases) {
        Pages p = PagesAround(c.level, c.total);
        EXPECT_EQ(p.previous, c.expected.previous) << c.level;
        EXPECT_EQ(p.chapter, c.expected.chapter) << c.level;
        EXPECT_EQ(p.next, c.expected.next) << c.level;
        EXPECT_EQ(p.total, c.expected.total) << c.level;
    }
    // The second argument is the step: one past page 23 comes round to 1, and one before page 1 to
    // 23.
    EXPECT_EQ(WrapPage(23, 1, 23), 1);
    EXPECT_EQ(WrapPage(1, -1, 23), 23);
}

// The arguments after the level are the mode's total, the number of open levels and the test-build
// switch. The last open level is Current, those below it are Done and those above it Locked.
TEST(ScreenRules, LevelTileLooks) {
    // 30 unlocked of 275: page 3 holds 25..36.
    for (int level = 25; level <= 29; ++level) EXPECT_EQ(LevelTileLook(level, 275, 30, false), TileLook::Done) << level;
    EXPECT_EQ(LevelTileLook(30, 275, 30, false), TileLook::Current);
    for (int level = 31; level <= 36; ++level)
        EXPECT_EQ(LevelTileLook(level, 275, 30, false), TileLook::Locked) << level;
    EXPECT_EQ(LevelTileLook(31, 275, 30, true), TileLook::Done) << "test builds open every level";
    // Page 23 holds 265..276: the last tile is past the mode's levels.
    EXPECT_EQ(LevelTileLook(276, 275, 400, false), TileLook::Hidden);
    // Uncapped, 275 would lie below the 400 open levels and look Done, leaving no tile marked as
    // the current one.
    EXPECT_EQ(LevelTileLook(275, 275, 400, false), TileLook::Current) << "the open count is capped at the total";
}

// A list is taken whole or not at all. One bad entry, or fewer than the five numbers asked for,
// brings back the default 30,60,90,120,150 with an error text; a longer list is kept in full. In
// the last case the first number is too big for an int, and the valid 1,2,3,4 after it are dropped
// as well.
TEST(ScreenRules, UnlockListIsValidatedWhenRead) {
    struct Case {
        const char* text;
        std::vector<int> expected;
        bool fault;
    } cases[] = {
        {"30,60,90,120,150", {30, 60, 90, 120, 150}, false},
        {"10,20,30,40,50,60", {10, 20, 30, 40, 50, 60}, false},
        {"30,sixty,90,120,150", {30, 60, 90, 120, 150}, true},
        {"30,-60,90,120,150", {30, 60, 90, 120, 150}, true},
        {"30,0,90,120,150", {30, 60, 90, 120, 150}, true},
        {"30,,90,120,150", {30, 60, 90, 120, 150}, true},
        {"30,60", {30, 60, 90, 120, 150}, true},
        {"", {30, 60, 90, 120, 150}, true},
        {"99999999999,1,2,3,4", {30, 60, 90, 120, 150}, true},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ParseUnlockList(c.text, 5, error), c.expected) << c.text;
        EXPECT_EQ(!error.empty(), c.fault) << c.text;
    }
}

// Packs have ten levels, and the position counts from 1: level 23 is third in its pack, while
// level 30 is tenth, not zeroth as a bare remainder would give.
TEST(ScreenRules, PackMarksFollowThePositionInThePack) {
    using M = PackMark;
    std::vector<M> level23{M::Complete, M::Complete, M::Playing, M::Locked, M::Locked,
                           M::Locked,   M::Locked,   M::Locked,  M::Locked, M::Locked};
    EXPECT_EQ(PackMarks(23), level23);
    std::vector<M> level30(9, M::Complete);
    level30.push_back(M::Playing);
    EXPECT_EQ(PackMarks(30), level30) << "the tenth level of a pack";
    EXPECT_EQ(PackPosition(23), 3);
    EXPECT_EQ(PackPosition(30), 10);
    // Rewinding goes back three levels but not below the first: 7 gives 4, 4 gives exactly 1, and
    // 2 would give -1 and is raised to 1.
    EXPECT_EQ(RewindTarget(7), 4);
    EXPECT_EQ(RewindTarget(2), 1);
    EXPECT_EQ(RewindTarget(4), 1);
}

TEST(ScreenRules, WinScreenOffersByMode) {
    struct Case {
        const char* name;
        // Filled by position in the cases below; a shorter list leaves the remaining facts at
        // their defaults. For packs the last four are the pack's index from 0, the number of
        // packs, the unlock threshold and the progress towards it.
        WinFacts facts;
        WinButtons expected;
    };
    auto normal = [](bool ads) {
        WinButtons b;
        b.homeTop = b.normalModeObjects = true;
        b.hintForVideo = ads;
        return b;
    };
    // hintForVideo stays off here although the case has ads: the challenge offer takes its place.
    auto challengeOffer = [] {
        WinButtons b;
        b.homeTop = b.normalModeObjects = true;
        b.challengeOffer = true;
        b.offeredMode = 1;
        return b;
    };
    auto iqInside = [](bool ads) {
        WinButtons b;
        b.iqModeObjects = b.nextLevel = b.home = true;
        b.hintForVideo = ads;
        return b;
    };
    // Level 20 ends the pack with index 1. With a threshold of 90, a progress of 40 leaves the
    // next pack locked and 95 opens it. No video hint is expected in either case, even with ads.
    auto packDone = [](bool nextOpen, bool last, int threshold) {
        WinButtons b;
        b.iqModeObjects = b.home = b.packComplete = true;
        if (nextOpen && !last) {
            b.playNextPack = b.playNormalSmall = true;
        } else {
            // Shared by a locked next pack and by the last pack, which has no next one; the last
            // pack's notice carries threshold 0.
            b.noti = b.playNormalBig = b.replay = true;
            b.notiThreshold = threshold;
        }
        return b;
    };
    Case cases[] = {
        {"normal level", {GameMode::ReverOroz, 7}, normal(true)},
        {"normal level, no ads", {GameMode::ReverOroz, 7, false}, normal(false)},
        {"challenge with open levels", {GameMode::ReverOroz, 25, true, 0, true}, challengeOffer()},
        {"challenge all finished", {GameMode::ReverOroz, 25, true, 0, false}, normal(true)},
        {"emoji", {GameMode::emoji, 3}, iqInside(true)},
        {"question, no ads", {GameMode::question, 3, false}, iqInside(false)},
        {"pack level", {GameMode::iqPack, 13, true, -1, false, 1, 5, 90, 40}, iqInside(true)},
        {"pack done, next locked", {GameMode::iqPack, 20, true, -1, false, 1, 5, 90, 40}, packDone(false, false, 90)},
        {"pack done, next open", {GameMode::iqPack, 20, true, -1, false, 1, 5, 90, 95}, packDone(true, false, 0)},
        {"last pack done", {GameMode::iqPack, 50, true, -1, false, 4, 5, 0, 200}, packDone(false, true, 0)},
    };
    for (const Case& c : cases) {
        // Fields a builder left at their defaults are compared too, so a button shown where none
        // is expected fails the case, not just a missing one.
        WinButtons b = WinButtonsFor(c.facts);
        const WinButtons& e = c.expected;
        EXPECT_EQ(b.homeTop, e.homeTop) << c.name;
        EXPECT_EQ(b.normalModeObjects, e.normalModeObjects) << c.name;
        EXPECT_EQ(b.iqModeObjects, e.iqModeObjects) << c.name;
        EXPECT_EQ(b.hintForVideo, e.hintForVideo) << c.name;
        EXPECT_EQ(b.nextLevel, e.nextLevel) << c.name;
        EXPECT_EQ(b.home, e.home) << c.name;
        EXPECT_EQ(b.replay, e.replay) << c.name;
        EXPECT_EQ(b.playNextPack, e.playNextPack) << c.name;
        EXPECT_EQ(b.playNormalSmall, e.playNormalSmall) << c.name;
        EXPECT_EQ(b.playNormalBig, e.playNormalBig) << c.name;
        EXPECT_EQ(b.challengeOffer, e.challengeOffer) << c.name;
        EXPECT_EQ(b.offeredMode, e.offeredMode) << c.name;
        EXPECT_EQ(b.noti, e.noti) << c.name;
        EXPECT_EQ(b.notiThreshold, e.notiThreshold) << c.name;
        EXPECT_EQ(b.packComplete, e.packComplete) << c.name;
    }
}

// Percentages are cut, not rounded: 83.456 would round to 83.46, and 0.999 to 1.00. Levels are
// padded to three digits and progress numbers to two.
TEST(ScreenRules, Captions) {
    EXPECT_EQ(PadLevel(7), "007");
    EXPECT_EQ(PadLevel(42), "042");
    EXPECT_EQ(PadLevel(275), "275");
    EXPECT_EQ(TruncateTwoDecimals(83.456), "83.45");
    EXPECT_EQ(TruncateTwoDecimals(80.0), "80.00");
    EXPECT_EQ(TruncateTwoDecimals(0.999), "0.99");
    EXPECT_EQ(ModeProgressText(4, 10), "04/10");
    EXPECT_EQ(ModeProgressText(12, 70), "12/70");
}

TEST(ScreenRules, MidnightCountdown) {
    eng::DateTime now{2026, 12, 31, 23, 59, 30};
    eng::DateTime midnight = NextMidnight(now);
    EXPECT_EQ(midnight, (eng::DateTime{2027, 1, 1, 0, 0, 0})) << "across the year's end";
    EXPECT_EQ(CountdownText(now, midnight), "00:00:30");
    EXPECT_EQ(CountdownText({2026, 12, 31, 23, 59, 31}, midnight), "00:00:29");
    // A whole day left reads as 24 hours and does not wrap to 00:00:00, which is kept for the
    // moment of midnight itself.
    EXPECT_EQ(CountdownText({2026, 12, 31, 0, 0, 0}, midnight), "24:00:00");
    EXPECT_EQ(CountdownText(midnight, midnight), "00:00:00");
    // One second past the target gives an empty text, so a caller can tell a countdown that has
    // run out from one that stands at zero.
    EXPECT_EQ(CountdownText({2027, 1, 1, 0, 0, 1}, midnight), "") << "run out";
}

}  // namespace

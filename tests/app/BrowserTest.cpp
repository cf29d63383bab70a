// The browser build in headless Chromium, driven by web/test/browser.mjs: what a player does there
// and what the browser keeps. Skipped where there is no browser build (tools/web-build) or no
// browser, unless EUREKA_WEB_REQUIRED is set.

#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"

namespace {

void RunChecks(const std::string& checks) {
    std::string dir = test::TempFolder("browser-" + checks);
    test::ProgramRun run = test::RunBrowserChecks(checks, dir);
    if (run.exitCode == test::NOTHING_TO_TEST && !test::BrowserTestsRequired()) GTEST_SKIP() << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// A touch drags the bone into the bowl and wins level 1; the win is saved in the browser's
// storage, and a new browser on the same profile starts the game with it.
TEST(Browser, ATouchWinsALevelAndTheWinOutlivesTheBrowser) {
    RunChecks("play");
}

// Going back in the browser stays on the page and reaches the game as the back key.
TEST(Browser, TheBackGestureIsTheBackKey) {
    RunChecks("back");
}

// A phone's first visit over a 9 Mbit/s line: the download within its brotli and gzip limits,
// one progress bar moving all through it, and the game's home screen at the end.
TEST(Browser, APhoneFirstVisitIsSmallAndTheBarMovesThroughIt) {
    RunChecks("phone");
}

// The canvas fills portrait phone screens edge to edge; on its side the phone gets the turn card
// over the paused game; a wide desktop window gets a portrait column.
TEST(Browser, TheGameFillsAPortraitScreenAndAsksToTurnALandscapeOne) {
    RunChecks("screen");
}

// A second tab is refused without writing; taking over carries what the first tab won.
TEST(Browser, OneTabWritesTheStoreAndTakingOverCarriesItsProgress) {
    RunChecks("tabs");
}

// After one visit the game starts with no network.
TEST(Browser, AReloadWithNoNetworkStartsTheGame) {
    RunChecks("offline");
}

}  // namespace

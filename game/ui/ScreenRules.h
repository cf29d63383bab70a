#pragma once
// The decisions of the screens that do not need a scene: which page of the level list is shown,
// how a level tile or an IQ-pack position looks, what the win screen offers in each mode, how the
// countdowns read. The screen components apply these to their widgets; tests check them directly.

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/core/GameTypes.h"

namespace game::rules {

// --- captions ---

/// A level number as three digits at least: "007", "042", "275".
std::string PadLevel(int level);
/// A number as two digits at least: "04".
std::string TwoDigits(int value);
/// The localized "Level" text, a blank and the number.
std::string LevelCaption(int level);
/// A value truncated (not rounded) to two decimals: 83.456 -> "83.45".
std::string TruncateTwoDecimals(double value);

// --- the level list: pages of twelve tiles that wrap around ---

inline constexpr int LEVELS_PER_PAGE = 12;

struct Pages {
    int previous = 0, chapter = 0, next = 0, total = 0;
};
/// The page holding level (1-based), with its neighbours wrapping round totalLevels' pages.
Pages PagesAround(int level, int totalLevels);
/// The page after (step 1) or before (step -1) chapter, wrapping.
int WrapPage(int chapter, int step, int totalPages);

enum class TileLook { Hidden, Locked, Current, Done };
/// The look of the tile of level: hidden past the mode's levels; else locked past the highest open
/// level a = min(totalLevels, unlocked); the current one at a; done below. Test builds open all.
TileLook LevelTileLook(int level, int totalLevels, int unlocked, bool isTest);

// --- the IQ packs ---

/// The packs' unlock thresholds used when the stored list is not usable.
inline constexpr const char* DEFAULT_IQ_PACK_UNLOCKS = "30,60,90,120,150";
/// Reads "30,60,90": every piece a positive integer, at least minCount of them. Anything else
/// falls back to the default list and says why in error.
std::vector<int> ParseUnlockList(const std::string& text, size_t minCount, std::string& error);

enum class PackMark { Locked, Playing, Complete };
/// The marks of the ten positions of a pack while level (1-based, in iqPack numbering) is played.
std::vector<PackMark> PackMarks(int level, int positions = 10);
/// The position (1..10) of level inside its pack.
int PackPosition(int level);
/// The position the rewind after a refused continue goes back to: three back, not below 1.
int RewindTarget(int position);

// --- the win screen ---

/// What the win screen shows, decided from the mode and the record.
struct WinButtons {
    bool homeTop = false, normalModeObjects = false, iqModeObjects = false;
    bool hintForVideo = false, nextLevel = false, home = false, replay = false;
    bool playNextPack = false, playNormalSmall = false, playNormalBig = false;
    bool challengeOffer = false, noti = false;
    bool packComplete = false;  // "CompletePack" of the current pack is to be stored
    int offeredMode = -1;       // the challenge mode offered (challengeOffer)
    int notiThreshold = 0;      // the next pack's threshold shown in the note (0: "all packs done")
};
struct WinFacts {
    GameMode mode = GameMode::ReverOroz;
    int level = 1;
    bool usingAds = true;
    int challengeRow = -1;                // Controller::IsAtUnlockLevel(level), -1 for none
    bool challengeHasOpenLevels = false;  // that challenge mode has unlocked, unfinished levels
    int iqPack = 0;                       // the pack played (iqPack mode)
    int packsAvailable = 0;               // IQPackPanel::totalPackAvalble
    int nextPackThreshold = 0;            // unlock threshold of the next pack (0 when there is none)
    int unlockedNormal = 1;               // GetTotalUnlockedLevel(ReverOroz)
};
WinButtons WinButtonsFor(const WinFacts& facts);

// --- the home screen ---

/// Midnight after now.
eng::DateTime NextMidnight(const eng::DateTime& now);
/// "HH:MM:SS" of the time left until target, or "" when it has run out.
std::string CountdownText(const eng::DateTime& now, const eng::DateTime& target);
/// A challenge mode's progress "04/10": finished levels and available levels, two digits each.
std::string ModeProgressText(int finished, int available);

}  // namespace game::rules

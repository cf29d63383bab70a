/*
 * Works out what the screens show without touching a widget: captions, page numbers, tile states,
 * pack marks, win buttons and countdowns come from the arguments, with localized text as the one
 * outside source. ResultPanel feeds WinFacts to WinButtonsFor and applies the answer; PagesAround
 * builds on WrapPage, and PackMarks on PackPosition. Nothing is kept between calls, so their order
 * does not matter.
 */
#include "game/ui/ScreenRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/data/Localization.h"

namespace game::rules {

// Three digits is a minimum width: 7 gives 007, and 1234 stays whole.
std::string PadLevel(int level) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", level);
    return buf;
}

std::string TwoDigits(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", value);
    return buf;
}

std::string LevelCaption(int level) {
    return eng::Localization::Get("/Common/LevelText") + " " + std::to_string(level);
}

std::string TruncateTwoDecimals(double value) {
    // The tiny addition makes up for binary fractions: 0.29 * 100 comes out just under 29 and
    // would be cut to 28. The split into whole and rest expects a value of 0 or more.
    long long hundredths = static_cast<long long>(std::floor(value * 100 + 1e-6));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%02lld", hundredths / 100, hundredths % 100);
    return buf;
}

Pages PagesAround(int level, int totalLevels) {
    Pages p;
    // Rounds up, so a partly filled page counts, and no levels still give one page.
    p.total = std::max(1, (totalLevels + LEVELS_PER_PAGE - 1) / LEVELS_PER_PAGE);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    int shown = std::clamp(level, 1, std::max(1, totalLevels));
    p.chapter = std::min((shown + LEVELS_PER_PAGE - 1) / LEVELS_PER_PAGE, p.total);
    p.previous = WrapPage(p.chapter, -1, p.total);
    p.next = WrapPage(p.chapter, 1, p.total);
    return p;
}

int WrapPage(int chapter, int step, int totalPages) {
    int page = chapter + step;
    if (page < 1) return totalPages;
    if (page > totalPages) return 1;
    return page;
}

TileLook LevelTileLook(int level, int totalLevels, int unlocked, bool isTest) {
    if (level > totalLevels) return TileLook::Hidden;
    // With 20 levels and 25 unlocked, open is 20, so the last tile stays Current. In a test build,
    // tiles past open come out as Done.
    int open = std::min(totalLevels, unlocked);
    if (level > open && !isTest) return TileLook::Locked;
    if (level == open) return TileLook::Current;
    return TileLook::Done;
}

std::vector<int> ParseUnlockList(const std::string& text, size_t minCount, std::string& error) {
    std::vector<int> out;
    error.clear();
    size_t start = 0;
    while (error.empty()) {
        size_t comma = text.find(',', start);
        std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // At most nine digits, so std::stoi cannot overflow an int. Spaces, signs and empty pieces
        // fail, which also rejects a trailing comma.
        bool digits = !piece.empty() && piece.size() <= 9 &&
                      std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || std::stoi(piece) <= 0) {
            error = "\"" + piece + "\" is not a positive whole number";
        } else {
            out.push_back(std::stoi(piece));
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (error.empty() && out.size() < minCount)
        error = std::to_string(out.size()) + " values, " + std::to_string(minCount) + " needed";
    if (error.empty()) return out;
    std::string ignored;
    // Falls back to the default list but leaves the caller's error set. That list must itself
    // parse, or this call would repeat without end.
    return ParseUnlockList(DEFAULT_IQ_PACK_UNLOCKS, 0, ignored);
}

// Level 21 is position 1 of its pack, and level 20 is position 10 rather than 0.
int PackPosition(int level) {
    int k = level % 10;
    return k == 0 ? 10 : k;
}

std::vector<PackMark> PackMarks(int level, int positions) {
    int k = PackPosition(level);
    std::vector<PackMark> marks(static_cast<size_t>(std::max(0, positions)), PackMark::Locked);
    // Level 23 has position 3: two marks are Complete, the third is Playing and the rest are
    // Locked.
    for (int i = 0; i < positions; ++i)
        marks[static_cast<size_t>(i)] = i < k - 1    ? PackMark::Complete
                                        : i == k - 1 ? PackMark::Playing
                                                     : PackMark::Locked;
    return marks;
}

// Goes back three positions but not below 1: 7 gives 4, 3 gives 1.
int RewindTarget(int position) {
    return position < 4 ? 1 : position - 3;
}

WinButtons WinButtonsFor(const WinFacts& f) {
    WinButtons b;
    bool normal = f.mode == GameMode::ReverOroz;
    b.homeTop = normal;
    b.normalModeObjects = normal;
    b.iqModeObjects = !normal;
    switch (f.mode) {
        case GameMode::ReverOroz:
            if (f.challengeRow != -1 && f.challengeHasOpenLevels) {
                b.challengeOffer = true;
                b.offeredMode = f.challengeRow + 1;
            } else {
                b.hintForVideo = f.usingAds;
            }
            break;
        case GameMode::iqPack: {
            b.hintForVideo = f.usingAds;
            b.nextLevel = b.home = true;
            if (f.level % 10 != 0) break;
            b.packComplete = true;
            b.hintForVideo = b.nextLevel = false;
            // Index 4 is the last of 5 packs. With a threshold of 30, 25 unlocked levels show the
            // notice and 30 offer the next pack. The last pack shows the notice without setting a
            // threshold, and Apply picks its text by that.
            bool lastPack = f.iqPack >= f.packsAvailable - 1;
            if (!lastPack && f.unlockedNormal < f.nextPackThreshold) {
                b.noti = true;
                b.notiThreshold = f.nextPackThreshold;
                b.playNormalBig = b.replay = true;
            } else if (!lastPack) {
                b.playNextPack = b.playNormalSmall = true;
            } else {
                b.noti = true;
                b.playNormalBig = b.replay = true;
            }
            break;
        }
        case GameMode::emoji:
        case GameMode::question:
            b.hintForVideo = f.usingAds;
            b.nextLevel = b.home = true;
            break;
    }
    return b;
}

eng::DateTime NextMidnight(const eng::DateTime& now) {
    eng::DateTime midnight = now;
    midnight.hour = midnight.minute = midnight.second = 0;
    // Adding a day in seconds lets the date roll over month and year ends. At exactly midnight the
    // result is the following midnight.
    return eng::DateTime::FromSeconds(midnight.ToSeconds() + 24 * 3600);
}

std::string CountdownText(const eng::DateTime& now, const eng::DateTime& target) {
    int64_t left = target.ToSeconds() - now.ToSeconds();
    if (left < 0) return "";
    // Hours are not wrapped at 24: 3725 seconds give 01:02:05, and 90000 give 25:00:00. A target
    // reached right now still shows 00:00:00.
    return TwoDigits(static_cast<int>(left / 3600)) + ":" + TwoDigits(static_cast<int>(left / 60 % 60)) + ":" +
           TwoDigits(static_cast<int>(left % 60));
}

std::string ModeProgressText(int finished, int available) {
    return TwoDigits(finished) + "/" + TwoDigits(available);
}

}  // namespace game::rules

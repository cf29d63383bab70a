/*
 * Turns typed reads and writes of the player record into single entries of the engine's
 * preferences store. A call joins a schema entry's key with a suffix, then reads with a default,
 * usually the entry's own, so an absent key needs no set-up before its first read. Several getters
 * correct bad values as they read: an unlocked level below 1, malformed stats, negative hearts.
 * Only an unreadable date is also written back. The setters for hints, coins and hearts store
 * first and announce afterwards, so a listener that reads the record again finds the new amount.
 */
#include "game/core/PrefInfo.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "game/core/Events.h"

namespace game {
namespace {

using eng::Prefs;

// Adds no separator of its own, so a prefix that needs one carries it: "Stats_" and "3_emoji" give
// "Stats_3_emoji". Changing a prefix orphans every value already saved under it.
std::string Key(const PrefKey& key, std::string_view suffix) {
    std::string k(key.key);
    k += suffix;
    return k;
}

// Level 1 starts with no stars but unlocked; any other level starts with the schema's "00",
// locked.
std::string LevelDefaultStats(int level) {
    return level == 1 ? "01" : std::string(prefkey::Stats.textDefault);
}

}  // namespace

std::span<const PrefKey> PrefInfo::Schema() {
    // The array is static, so the returned span stays valid after the call. Its size is written by
    // hand: a new key must be added here and the 42 raised with it. Too small a size does not
    // compile, while too large a one leaves blank entries at the end.
    static const std::array<PrefKey, 42> ALL = {prefkey::TotalUnlockedLevel,
                                                prefkey::Stats,
                                                prefkey::IQ,
                                                prefkey::IQTest,
                                                prefkey::Hint,
                                                prefkey::LevelHint,
                                                prefkey::CompletePack,
                                                prefkey::UnlockIQPack,
                                                prefkey::Coin,
                                                prefkey::Gem,
                                                prefkey::Heart,
                                                prefkey::TotalExtraLife,
                                                prefkey::UnlimitedHeart,
                                                prefkey::LastDieTime,
                                                prefkey::Skin,
                                                prefkey::Lock,
                                                prefkey::SkinAds,
                                                prefkey::RewardAds,
                                                prefkey::CurrentDailyIndex,
                                                prefkey::DayClaimed,
                                                prefkey::Complete7Day,
                                                prefkey::LastDayLogin,
                                                prefkey::AdEnabled,
                                                prefkey::TimeToShowAds,
                                                prefkey::CountGameToShowAds,
                                                prefkey::AdSettingLevel,
                                                prefkey::AdSettingPlay,
                                                prefkey::AdSettingTimeNormal,
                                                prefkey::AdSettingTimeReward,
                                                prefkey::SoundOn,
                                                prefkey::MusicOn,
                                                prefkey::Vibration,
                                                prefkey::LowSettings,
                                                prefkey::Language,
                                                prefkey::FirstLang,
                                                prefkey::Rate,
                                                prefkey::FirstNoti,
                                                prefkey::AdPersonalised,
                                                prefkey::ReduceMotion,
                                                prefkey::LargerText,
                                                prefkey::ShowTutCanon,
                                                prefkey::Tutorial};
    return ALL;
}

// --- keys ---

std::string PrefInfo::UnlockedKey(GameMode mode) {
    return Key(prefkey::TotalUnlockedLevel, ModeName(mode));
}
std::string PrefInfo::StatsKey(int level, GameMode mode) {
    return Key(prefkey::Stats, std::to_string(level) + "_" + std::string(ModeName(mode)));
}
// Shares the prefix "Hint" with the hint stock. The level number alone keeps them apart: "Hint12"
// belongs to level 12, "Hint" is the stock.
std::string PrefInfo::LevelHintKey(int level) {
    return Key(prefkey::LevelHint, std::to_string(level));
}
std::string PrefInfo::CompletePackKey(int pack) {
    return Key(prefkey::CompletePack, std::to_string(pack));
}
std::string PrefInfo::SkinKey(int type) {
    return Key(prefkey::Skin, std::to_string(type));
}
// The type comes first in the key although the id comes first in the call: id 7 of type 2 gives
// "SkinAds2_7". The underscore keeps type 1, id 12 apart from type 11, id 2.
std::string PrefInfo::SkinAdsKey(int id, int type) {
    return Key(prefkey::SkinAds, std::to_string(type) + "_" + std::to_string(id));
}
std::string PrefInfo::LockKey(int id, int type) {
    return Key(prefkey::Lock, std::to_string(type) + "_" + std::to_string(id));
}

// --- typed access ---

int PrefInfo::GetInt(const PrefKey& key, std::string_view suffix) {
    // The default is only returned, not stored, so changing it in the schema also changes what
    // players without a saved value get.
    return Prefs::GetInt(Key(key, suffix), key.intDefault);
}
void PrefInfo::SetInt(const PrefKey& key, int value, std::string_view suffix) {
    Prefs::SetInt(Key(key, suffix), value);
}
std::string PrefInfo::GetText(const PrefKey& key, std::string_view suffix) {
    return Prefs::GetString(Key(key, suffix), key.textDefault);
}

std::string PrefInfo::DateText(const eng::DateTime& time) {
    return time.ToString();
}
std::optional<eng::DateTime> PrefInfo::ParseDate(const std::string& text) {
    return eng::DateTime::Parse(text);
}

eng::DateTime PrefInfo::GetDate(const PrefKey& key) {
    eng::DateTime now = eng::clock::Current().Now();
    // An empty default stands for the current time. It goes through the same text form and parser
    // as a stored date, so an absent key needs no branch of its own and nothing is written for it.
    std::string fallback = key.textDefault.empty() ? DateText(now) : std::string(key.textDefault);
    std::string text = Prefs::GetString(key.key, fallback);
    if (auto date = ParseDate(text)) return *date;
    // Replaced, so that time counted from it (the heart refill) starts from now once, not anew
    // at every read.
    eng::LogError("preferences: \"" + std::string(key.key) + "\" holds \"" + text +
                  "\", which is not a date; replacing it with the current time");
    SetDate(key, now);
    return now;
}
void PrefInfo::SetDate(const PrefKey& key, const eng::DateTime& time) {
    Prefs::SetString(key.key, DateText(time));
}

// --- progress ---

int PrefInfo::GetTotalUnlockedLevel(GameMode mode) {
    int total = GetInt(prefkey::TotalUnlockedLevel, ModeName(mode));
    if (total >= 1) return total;
    // Level 1 is always open: a record saying otherwise would lock every tile.
    eng::Log("stored unlocked level " + std::to_string(total) + " of " + std::string(ModeName(mode)) + " read as 1");
    // Only the returned value is corrected. The record keeps the bad number, and the log line
    // repeats at each read, until a new total is stored.
    return 1;
}
void PrefInfo::SetTotalUnlockedLevel(int total, GameMode mode) {
    SetInt(prefkey::TotalUnlockedLevel, total, ModeName(mode));
}

std::string PrefInfo::GetLevelStats(int level, GameMode mode) {
    std::string fallback = LevelDefaultStats(level);
    std::string stats = Prefs::GetString(StatsKey(level, mode), fallback);
    // The length test comes first so that the first character exists. The cast is needed because
    // isdigit is undefined for negative char values, which a damaged record could hold.
    if (stats.size() < 2 || !std::isdigit(static_cast<unsigned char>(stats[0]))) return fallback;
    return stats;
}

int PrefInfo::GetLevelStars(int level, GameMode mode) {
    // Indexing is valid because GetLevelStats returns at least two characters with a digit in
    // front: "31" gives 3.
    return GetLevelStats(level, mode)[0] - '0';
}

void PrefInfo::SetLevelStats(int level, GameMode mode, int totalStar, bool isUnlocked) {
    // Three stars and unlocked become "31". The reader takes one character as the stars, so
    // totalStar has to stay within 0 to 9; 10 would be stored as "101" and read back as 1.
    Prefs::SetString(StatsKey(level, mode), std::to_string(totalStar) + (isUnlocked ? "1" : "0"));
}

// The limits are exclusive: level 99 is in the first band, 100 in the second, 200 in the third.
// Each call draws anew, so a caller that both shows and adds the gain must keep one result.
float PrefInfo::IQGain(int level) {
    if (level < 100) return eng::Random::Range(0.35f, 0.45f);
    if (level < 200) return eng::Random::Range(0.15f, 0.25f);
    return eng::Random::Range(0.05f, 0.10f);
}

float PrefInfo::GetIQ() {
    return Prefs::GetFloat(prefkey::IQ.key, prefkey::IQ.floatDefault);
}
void PrefInfo::SetIQ(float c) {
    Prefs::SetFloat(prefkey::IQ.key, c);
}

// --- economy ---

int PrefInfo::TotalHint() {
    return GetInt(prefkey::Hint);
}

std::string PrefInfo::HudHintText(int stock) {
    return stock < 1 ? std::string() : std::to_string(stock);
}
std::string PrefInfo::PanelHintText(int stock) {
    return "x" + std::to_string(stock);
}

// Takes a change, whereas SetCoin and SetHeart take the new amount. With 3 in stock, -1 stores and
// announces 2.
void PrefInfo::SetHint(int delta) {
    int stock = TotalHint() + delta;
    SetInt(prefkey::Hint, stock);
    Announce(HintStockChanged{stock});
}

int PrefInfo::GetCoin() {
    return GetInt(prefkey::Coin);
}
void PrefInfo::SetCoin(int total) {
    SetInt(prefkey::Coin, total);
    Announce(CoinsChanged{total});
}
int PrefInfo::GetGem() {
    return GetInt(prefkey::Gem);
}
// Stores without an announcement, unlike SetCoin, so a display of gems has to read the new total
// itself.
void PrefInfo::SetGem(int c) {
    SetInt(prefkey::Gem, c);
}

// --- hearts ---

int PrefInfo::TotalExtraLife() {
    return GetInt(prefkey::TotalExtraLife);
}
bool PrefInfo::IsUnlimited() {
    return GetInt(prefkey::UnlimitedHeart) == 1;
}

int PrefInfo::GetHeart() {
    // The stored count is ignored here but left as it is, so it counts again once the unlimited
    // flag is off.
    if (IsUnlimited()) return TotalExtraLife();
    // Falls back to TotalExtraLife rather than the schema's constant 5: with a maximum of 7 and no
    // stored hearts the player has 7. A stored -1 reads as 0.
    return std::max(Prefs::GetInt(prefkey::Heart.key, TotalExtraLife()), 0);
}
void PrefInfo::SetHeart(int c) {
    SetInt(prefkey::Heart, c);
    Announce(HeartsChanged{c, false});
}
eng::DateTime PrefInfo::GetLastDieTime() {
    return GetDate(prefkey::LastDieTime);
}
void PrefInfo::SetLastDieTime(const eng::DateTime& time) {
    SetDate(prefkey::LastDieTime, time);
}

// --- advertising and skins ---

bool PrefInfo::IsUsingAd() {
    return GetInt(prefkey::AdEnabled) == 1;
}

// Effects ask this from anywhere, tools without a player record included.
bool PrefInfo::IsReducedMotion() {
    // IsOpen must be tested first, since it keeps the read from reaching a store that is not open.
    // The answer is then false, meaning full motion.
    return eng::Prefs::IsOpen() && GetInt(prefkey::ReduceMotion) == 1;
}

int PrefInfo::GetCurrentSkin(int type) {
    return GetInt(prefkey::Skin, std::to_string(type));
}
void PrefInfo::SetCurrentSkin(int c, int type) {
    SetInt(prefkey::Skin, c, std::to_string(type));
}
bool PrefInfo::IsUnlocked(int id, int type) {
    // Answered before the store is read, so SetUnlocked(0, false, 0) cannot take this skin away.
    if (id == 0 && type == 0) return true;
    return Prefs::GetInt(LockKey(id, type), prefkey::Lock.intDefault) != 0;
}
void PrefInfo::SetUnlocked(int id, bool active, int type) {
    Prefs::SetInt(LockKey(id, type), active ? 1 : 0);
}

// --- daily gift ---

int PrefInfo::CurrentDailyIndex() {
    return GetInt(prefkey::CurrentDailyIndex);
}

void PrefInfo::SetCurrentDailyGiftIndex() {
    // The index runs from 0 to 6 between calls. A claim at 3 stores 4; a claim at 6 stores 7,
    // marks the cycle complete and then stores 0.
    int index = CurrentDailyIndex() + 1;
    SetInt(prefkey::CurrentDailyIndex, index);
    if (index >= 7) {
        // The flag is set once and stays set through later cycles, so its log line appears only
        // for the first one.
        if (!Complete7Day()) SetComplete7Day();
        SetInt(prefkey::CurrentDailyIndex, 0);
    }
    SetDayClaimed();
}

int PrefInfo::GetDayClaim() {
    return GetInt(prefkey::DayClaimed);
}
void PrefInfo::SetDayClaimed() {
    // A running total: the wrap of the seven-day index does not reset it, so after nine claims
    // from a fresh record it is 9 while the index is 2.
    SetInt(prefkey::DayClaimed, GetDayClaim() + 1);
}
bool PrefInfo::Complete7Day() {
    return GetInt(prefkey::Complete7Day) != 0;
}
void PrefInfo::SetComplete7Day() {
    eng::Log("Complete 7 day");
    SetInt(prefkey::Complete7Day, 1);
}
std::string PrefInfo::TimeLastDayLogin() {
    // A Text key, not a Date key: the string comes back as saved, without the parsing and
    // replacement that GetDate does.
    return GetText(prefkey::LastDayLogin);
}
void PrefInfo::SaveTimeLastLogin(const std::string& time) {
    Prefs::SetString(prefkey::LastDayLogin.key, time);
}

}  // namespace game

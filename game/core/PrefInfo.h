#pragma once
// The player record: typed accessors over the engine's preferences store, and the one list of
// every key the game persists (its type, its default and how it is built). Every write goes to
// the store at once; nothing here caches a value. Keys are plain concatenations: a mode is written
// by its name ("TotalUnlockedLevel_emoji"), numbers in decimal without zero-filling ("Hint12").
// Dates are kept as text in the one form of DateText / ParseDate ("YYYY-MM-DD HH:MM:SS").

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "game/core/GameTypes.h"

namespace game {

/// One persisted key (or family of keys sharing a prefix) of the player record.
struct PrefKey {
    enum class Type { Int, Float, Text, Date };
    std::string_view key;  ///< the key, or the prefix of a family
    Type type;
    std::string_view form;  ///< how a family's key is built, e.g. "Stats_<level>_<mode>"
    int intDefault = 0;
    float floatDefault = 0;
    std::string_view textDefault;  ///< Text and Date keys; a Date default is in the stored form
    std::string_view note;         ///< a default that is not a constant, in words
};

/// The schema, one entry per key or family; the accessors read their defaults from here.
namespace prefkey {
using T = PrefKey::Type;
inline constexpr PrefKey TotalUnlockedLevel{"TotalUnlockedLevel_", T::Int, "TotalUnlockedLevel_<mode>", 1};
inline constexpr PrefKey Stats{"Stats_", T::Text, "Stats_<level>_<mode>", 0, 0, "00", "\"01\" for level 1"};
inline constexpr PrefKey IQ{"IQ", T::Float, "", 0, 85.0f};
inline constexpr PrefKey IQTest{"IQTest", T::Int, "", 0};
inline constexpr PrefKey Hint{"Hint", T::Int, "", 1};
inline constexpr PrefKey LevelHint{"Hint", T::Int, "Hint<level>", 0};
inline constexpr PrefKey CompletePack{"CompletePack", T::Int, "CompletePack<pack>", 0};
inline constexpr PrefKey UnlockIQPack{"unlock_iq_pack", T::Text, "", 0, 0, "30,60,90,120,150"};
inline constexpr PrefKey Coin{"Coin", T::Int, "", 0};
inline constexpr PrefKey Gem{"Gem", T::Int, "", 0};
inline constexpr PrefKey Heart{"Heart", T::Int, "", 5, 0, "", "the value of TotalExtraLife"};
inline constexpr PrefKey TotalExtraLife{"TotalExtraLife", T::Int, "", 5};
inline constexpr PrefKey UnlimitedHeart{"UnlimitedHeart", T::Int, "", 0};
inline constexpr PrefKey LastDieTime{"LastDieTime", T::Date, "", 0, 0, "", "the current time"};
inline constexpr PrefKey Skin{"Skin", T::Int, "Skin<type>", 0};
inline constexpr PrefKey Lock{"Lock_", T::Int, "Lock_<type>_<id>", 0};
inline constexpr PrefKey SkinAds{"SkinAds", T::Int, "SkinAds<type>_<id>", 0};
inline constexpr PrefKey RewardAds{"RewardAds", T::Int, "RewardAds<button>", 0};
inline constexpr PrefKey CurrentDailyIndex{"CurrentDailyIndex", T::Int, "", 0};
inline constexpr PrefKey DayClaimed{"DayClaimed", T::Int, "", 0};
inline constexpr PrefKey Complete7Day{"Complete7Day", T::Int, "", 0};
inline constexpr PrefKey LastDayLogin{"LastDayLogin", T::Text, "", 0, 0, ""};
inline constexpr PrefKey AdEnabled{"AdEnabled", T::Int, "", 1};
inline constexpr PrefKey TimeToShowAds{"TimeToShowAds", T::Date, "", 0, 0, "1990-01-01 00:00:00"};
inline constexpr PrefKey CountGameToShowAds{"CountGameToShowAds", T::Int, "", 0};
inline constexpr PrefKey AdSettingLevel{"AdSetting_level", T::Text, "", 0, 0, "5,15,35,60,100"};
inline constexpr PrefKey AdSettingPlay{"AdSetting_play", T::Text, "", 0, 0, "2,2,1,1,1"};
inline constexpr PrefKey AdSettingTimeNormal{"AdSetting_time_normal", T::Text, "", 0, 0, "60,55,50,48,45"};
inline constexpr PrefKey AdSettingTimeReward{"AdSetting_time_reward", T::Int, "", 15};
inline constexpr PrefKey SoundOn{"SoundOn", T::Int, "", 1};
inline constexpr PrefKey MusicOn{"MusicOn", T::Int, "", 1};
inline constexpr PrefKey Vibration{"Vibration", T::Int, "", 1};
inline constexpr PrefKey LowSettings{"LowSettings", T::Int, "", 0};
inline constexpr PrefKey Language{"Language", T::Text, "", 0, 0, "en"};
inline constexpr PrefKey FirstLang{"FirstLang", T::Int, "", 0};
inline constexpr PrefKey Rate{"Rate", T::Int, "", 0};
inline constexpr PrefKey FirstNoti{"FirstNoti", T::Int, "", 0};
inline constexpr PrefKey AdPersonalised{"AdPersonalised", T::Int, "", 0, 0, "", "absent until the player answers"};
inline constexpr PrefKey ReduceMotion{"ReduceMotion", T::Int, "", 0};
inline constexpr PrefKey LargerText{"LargerText", T::Int, "", 0};
inline constexpr PrefKey ShowTutCanon{"ShowTutCanon", T::Int, "", 0, 0, "", "absent: only its presence counts"};
inline constexpr PrefKey Tutorial{"", T::Int, "<nameTut>", 0};
}  // namespace prefkey

class PrefInfo {
public:
    static constexpr const char* CurrentDailyIndexStr = "CurrentDailyIndex";
    static constexpr const char* DayClaimed = "DayClaimed";
    static constexpr const char* Complete7DayStr = "Complete7Day";
    static constexpr const char* LastDayLoginStr = "LastDayLogin";

    /// Every persisted key, in the order of the schema.
    static std::span<const PrefKey> Schema();

    // --- keys of the families ---
    static std::string UnlockedKey(GameMode mode);
    static std::string StatsKey(int level, GameMode mode);
    static std::string LevelHintKey(int level);
    static std::string CompletePackKey(int pack);
    static std::string SkinKey(int type);
    static std::string LockKey(int id, int type);
    /// The videos watched toward an item: its list and its id, so items of two lists never share one.
    static std::string SkinAdsKey(int id, int type);

    // --- typed reads and writes of any schema entry (suffix completes a family's key) ---
    static int GetInt(const PrefKey& key, std::string_view suffix = {});
    static void SetInt(const PrefKey& key, int value, std::string_view suffix = {});
    static std::string GetText(const PrefKey& key, std::string_view suffix = {});
    /// A Date key: its stored date; its default when absent; "now" when absent without a constant
    /// default. A stored text that does not parse is replaced by "now" (and logged).
    static eng::DateTime GetDate(const PrefKey& key);
    static void SetDate(const PrefKey& key, const eng::DateTime& time);

    /// The one text form of stored dates, and its reader (nothing when the text is not one).
    static std::string DateText(const eng::DateTime& time);
    static std::optional<eng::DateTime> ParseDate(const std::string& text);

    // --- progress ---
    static int GetTotalUnlockedLevel(GameMode mode);
    static void SetTotalUnlockedLevel(int total, GameMode mode);
    /// Two characters: the star digit, then 1 (unlocked) or 0. A stored value shorter than two
    /// characters or not starting with a digit reads as the default of its level.
    static std::string GetLevelStats(int level, GameMode mode);
    /// The star digit of the level's stats.
    static int GetLevelStars(int level, GameMode mode);
    /// Stores totalStar in decimal immediately followed by 1 or 0.
    static void SetLevelStats(int level, GameMode mode, int totalStar, bool isUnlocked);
    /// The IQ gain of finishing level n: uniform in [0.35, 0.45] below 100, [0.15, 0.25] below 200,
    /// else [0.05, 0.10]. Draws from the engine's random source.
    static float IQGain(int level);
    static float GetIQ();
    static void SetIQ(float c);

    // --- economy ---
    static int TotalHint();
    /// Adds delta (may be negative) to the hint stock and shows the new stock on the HUD, the hint
    /// shop, the daily gift and the win screen.
    static void SetHint(int delta);
    /// The HUD's hint count: "" below 1, else the stock.
    static std::string HudHintText(int stock);
    /// The panels' hint count: "x" and the stock.
    static std::string PanelHintText(int stock);
    static int GetCoin();
    static void SetCoin(int total);
    static int GetGem();
    static void SetGem(int c);

    // --- hearts ---
    static int TotalExtraLife();
    static bool IsUnlimited();
    /// Full when unlimited; else the stored hearts (default TotalExtraLife), never below 0.
    static int GetHeart();
    static void SetHeart(int c);
    static eng::DateTime GetLastDieTime();
    static void SetLastDieTime(const eng::DateTime& time);

    // --- advertising and skins ---
    static bool IsUsingAd();
    /// The player asked for less motion: no camera shakes, fireworks or screen-wide flashes.
    static bool IsReducedMotion();
    static int GetCurrentSkin(int type);
    static void SetCurrentSkin(int c, int type);
    /// Skin 0 of category 0 is always owned.
    static bool IsUnlocked(int id, int type);
    static void SetUnlocked(int id, bool active, int type);

    // --- daily gift ---
    static int CurrentDailyIndex();
    /// Advances the seven-day cycle: index + 1, back to 0 (and the cycle marked complete) at 7;
    /// one more day claimed.
    static void SetCurrentDailyGiftIndex();
    static int GetDayClaim();
    static void SetDayClaimed();
    static bool Complete7Day();
    static void SetComplete7Day();
    static std::string TimeLastDayLogin();
    static void SaveTimeLastLogin(const std::string& time);
};

}  // namespace game

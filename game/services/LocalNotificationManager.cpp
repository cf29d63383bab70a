/*
 * Schedules two sets of reminders through one path: SetNotification, run when the game pauses, and
 * SetNotificationPersistant, run shortly after start, both draw a message from Messages and hand
 * it to Set, which moves it out of the quiet hours, has Build fill the notification and schedules
 * it. Each id is cancelled before it is set again, so a set replaces itself. Only the component
 * held in Instance acts on start and pause. The id and type packed by Build come back in
 * LogNotificationParams when a notification opened the game.
 */
#include "game/services/LocalNotificationManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Localization.h"
#include "engine/device/Device.h"
#include "game/core/PrefInfo.h"

namespace game {

namespace {

const char* const EMOJIS[] = {"🎁", "🤩", "⏰"};
const char* const FALLBACK_KEY = "/Notifications/Reminder";
const char* const FALLBACK_TEXT = "Your next puzzle is waiting!";

// A leading slash marks a text key to look up; other text, empty included, comes back as it is.
std::string Text(const std::string& keyOrText) {
    if (keyOrText.empty() || keyOrText.front() != '/') return keyOrText;
    return eng::Localization::Get(keyOrText);
}

eng::DateTime AddMinutes(const eng::DateTime& t, int64_t minutes) {
    return eng::DateTime::FromSeconds(t.ToSeconds() + minutes * 60);
}

}  // namespace

void LocalNotificationManager::Bind(eng::ClassBuilder<LocalNotificationManager>& b) {
    b.Field("isActive", &LocalNotificationManager::isActive)
        .Field("isAd", &LocalNotificationManager::isAd)
        .Field("notiTexts", &LocalNotificationManager::notiTexts);
}

void LocalNotificationManager::Start() {
    // The first live manager keeps the role; a later one schedules nothing.
    if (Instance && Instance.Get() != this) return;
    Instance = this;
    StartRoutine(StartUp());
}

eng::Routine LocalNotificationManager::StartUp() {
    co_await eng::WaitRealtime(0.5f);
    LogNotificationParams();
    co_await eng::WaitRealtime(0.5f);
    SetNotificationPersistant();
}

void LocalNotificationManager::OnApplicationPause(bool paused) {
    if (Instance && Instance.Get() != this) return;  // a second manager does nothing
    eng::Log(std::string("PAUSE: ") + (paused ? "True" : "False"));
    if (paused) SetNotification();
}

// ---------------------------------------------------------------- the two kinds

void LocalNotificationManager::SetNotification() {
    if (!isActive) return;
    eng::Log("SET NOTIFICATION ");
    // The old pair goes first, so coming back and leaving again restarts the two delays instead of
    // adding reminders.
    for (int id : RETURN_IDS) Cancel(id);
    std::vector<std::string> messages = Messages();
    eng::DateTime first;
    for (int i = 0; i < 2; ++i) {
        // Messages never returns an empty list, so there is always an index to draw; Range leaves
        // out its upper bound.
        const std::string& message = messages[eng::Random::Range(0, static_cast<int>(messages.size()))];
        int delay = RETURN_MINUTES[i];
        // Both may fall into the night and move to the same morning minute: the second comes an hour later.
        eng::DateTime now = eng::clock::Current().Now();
        // Left at 23:15, the delays of 120 and 300 minutes give 01:15 and 04:15, which both move
        // to 10:15. The first is then 660 minutes away, so the second gets 660 + 60 = 720 and
        // comes at 11:15.
        if (i == 1 && OutOfQuietHours(AddMinutes(now, delay)) == first)
            delay = static_cast<int>((first.ToSeconds() - now.ToSeconds()) / 60) + 60;
        eng::DateTime when = Set(RETURN_IDS[i], delay, Title(), message, i);
        // Set returns the time after any move, which is what the second reminder has to be
        // compared with.
        if (i == 0) first = when;
    }
}

void LocalNotificationManager::SetNotificationPersistant() {
    if (PrefInfo::GetInt(prefkey::FirstNoti) == 1) return;
    eng::Log("SET NOTIFICATION PERSISTANT");
    for (int i = 0; i < 3; ++i) Cancel(ABSENCE_FIRST_ID + i);
    std::vector<std::string> messages = Messages();
    for (int i = 0; i < 3; ++i) {
        const std::string& message = messages[eng::Random::Range(0, static_cast<int>(messages.size()))];
        Set(ABSENCE_FIRST_ID + i, ABSENCE_MINUTES[i], Title(), message, i);
    }
    // Only once all three are in the schedule: a start cut short tries again next time.
    PrefInfo::SetInt(prefkey::FirstNoti, 1);
}

eng::DateTime LocalNotificationManager::OutOfQuietHours(const eng::DateTime& when) {
    // Whole hours are added, so the minute stays: 03:20 gains 7 hours and becomes 10:20, and 09:59
    // becomes 10:59.
    if (when.hour >= QUIET_UNTIL_HOUR) return when;
    return AddMinutes(when, static_cast<int64_t>(QUIET_UNTIL_HOUR - when.hour) * 60);
}

eng::DateTime LocalNotificationManager::Set(int id, int delayMinutes, const std::string& title,
                                            const std::string& message, int type) {
    eng::DateTime now = eng::clock::Current().Now();
    eng::DateTime when = AddMinutes(now, delayMinutes);
    auto line = [&] {
        eng::Log("SET NOTIFIACTION :" + std::to_string(delayMinutes) + " " + title + " \n" + message + "\n" +
                 when.ToString());
    };
    line();
    if (eng::DateTime moved = OutOfQuietHours(when); !(moved == when)) {
        // From here the delay only feeds the second log line; the schedule uses the moved time.
        delayMinutes += static_cast<int>((moved.ToSeconds() - when.ToSeconds()) / 60);
        when = moved;
        line();
    }
    eng::Notification n = Build(id, type, title, message);
    eng::Log("NOTITITIT:" + when.ToString());
    eng::Device::notifications().Schedule(n, when);
    eng::Log("NotificationTest: methods were performed!");
    return when;
}

void LocalNotificationManager::Cancel(int id) {
    eng::Device::notifications().Cancel(id);
}

void LocalNotificationManager::CancelAll() {
    // The first range takes in the return ids 0 and 1; the absence ids 212 to 214 lie outside both
    // ranges and need their own loop.
    for (int id = 0; id < 20; ++id) Cancel(id);
    for (int id = 100; id < 120; ++id) Cancel(id);
    for (int i = 0; i < 3; ++i) Cancel(ABSENCE_FIRST_ID + i);
}

void LocalNotificationManager::LogNotificationParams() {
    eng::Log("CHECK CLICK NOTI");
    std::optional<eng::OpenedNotification> opened = eng::Device::notifications().OpenedFrom();
    if (!opened) {
        eng::Log("App was not open via notification");
        return;
    }
    // A key the notification lacks reads as empty text. The second absence reminder, id 213 with
    // type 1, logs as OPEN_NOTI_213_1 :: 1.
    auto extra = [&](const char* key) {
        auto it = opened->extras.find(key);
        return it == opened->extras.end() ? std::string() : it->second;
    };
    eng::Log("OPEN_NOTI_" + extra(ParamKeyId) + "_" + extra(ParamKeyDate) + " :: " + extra(ParamKeyDate));
}

// ---------------------------------------------------------------- building

std::vector<std::string> LocalNotificationManager::Messages() const {
    std::vector<std::string> bodies;
    for (const std::string& t : notiTexts)
        if (std::string body = Text(t); !body.empty()) bodies.push_back(body);
    // Empty texts were dropped above; with none left the fallback keeps the pool from being empty,
    // which the random draws rely on.
    if (bodies.empty())
        bodies.push_back(eng::Localization::Has(FALLBACK_KEY) ? eng::Localization::Get(FALLBACK_KEY) : FALLBACK_TEXT);
    std::vector<std::string> out;
    for (const std::string& body : bodies) {
        // Drawn anew for each side, so the two emojis may differ.
        auto emoji = [] { return std::string(EMOJIS[eng::Random::Range(0, 3)]); };
        std::string before = emoji();
        out.push_back(before + body + emoji());
    }
    return out;
}

std::string LocalNotificationManager::Title() const {
    return eng::Device::system().DisplayName();
}

void LocalNotificationManager::CreateChannelOnce() {
    eng::Notifications& platform = eng::Device::notifications();
    if (!platform.ChannelsSupported()) {
        eng::Log("Notification channels are not supported on this API version");
        return;
    }
    // channelReady_ lasts for this run only; the platform is asked as well, so a channel that has
    // gone is created again.
    if (channelReady_ && platform.Channel(CHANNEL_ID)) return;
    platform.CreateGroup({GROUP_ID, CHANNEL_NAME, "notification channel group"});
    eng::NotificationChannel channel;
    channel.id = CHANNEL_ID;
    channel.name = CHANNEL_NAME;
    channel.description = "notification channel";
    channel.groupId = GROUP_ID;
    channel.importance = 5;
    channel.vibrationPattern = {0, 400, 1000};
    channel.lights = true;
    channel.lightColor = 0xFF0000;
    platform.CreateChannel(channel);
    channelReady_ = true;
    eng::Log(std::string("Channel created: ") + CHANNEL_ID + ", with group: " + GROUP_ID);
}

eng::Notification LocalNotificationManager::Build(int id, int type, const std::string& title,
                                                  const std::string& message) {
    CreateChannelOnce();
    bool channels = eng::Device::notifications().ChannelsSupported();
    eng::Notification n;
    n.id = id;
    n.title = title;
    n.text = message;
    // ParamKeyDate carries the reminder's type, its index in the set, not a date.
    n.extras = {{ParamKeyId, std::to_string(id)}, {ParamKeyDate, std::to_string(type)}};
    // Group and channel stay empty where channels are unsupported, as CreateChannelOnce made none.
    n.groupId = channels ? GROUP_ID : "";
    n.channelId = channels ? CHANNEL_ID : "";
    n.groupAlertBehaviour = 0;
    n.smallIcon = "notify_icon_small";
    n.localOnly = true;
    n.badgeIconType = 1;
    n.contentInfo = "Claim!";
    n.priority = 2;
    n.vibrationPattern = {400, 100, 200, 100, 100};
    n.lightColor = 0xFFFF00;
    n.lightOnMs = n.lightOffMs = 1000;
    n.color = static_cast<uint32_t>(eng::Random::Range(0, 0x1000000));
    n.colorized = true;
    n.defaults = -1;
    n.sortKey = "xyz";
    n.autoCancel = true;
    n.visibility = 1;
    return n;
}

}  // namespace game
